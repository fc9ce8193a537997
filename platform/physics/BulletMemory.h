#pragma once
// Internal to platform/physics.

namespace platform::bullet {

// Makes every later allocation of Bullet's a BlockPool block: a room's level change
// makes and drops a thousand shapes, collision objects, broadphase proxies and tree
// nodes, four heap chunks a collider, and taken inside Instantiate's run they lie
// beside the colliders they serve. Called before the first Bullet object is made;
// later calls do nothing. Nothing Bullet made before the first call may be freed
// after it, so it must come before any Bullet object exists.
void UseBlockPool();

} // namespace platform::bullet
