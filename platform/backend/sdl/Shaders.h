#pragma once

// GLSL 3.30 sources of the renderer's three programs.
namespace platform::sdl::shaders {

// Lit meshes: a main colour (optionally times a texture), a soft key light with
// filtered shadows, sky and ground ambient, a faint rim, and the emission colour
// added on top. Emission
// channels may be far above 1 (a glow of 29); x / (1 + x) keeps their hue instead of
// letting them burn to white.
extern const char* const kLitVertex;
extern const char* const kLitFragment;

// One flat colour; with uExtrude > 0 the vertices move outward on screen by that many
// pixels (the outline's hull), away from the object's centre.
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

// Quads of the interface, particles and lines. Per vertex a kind: 0 a picture times
// the colour, 1 a distance field (icons, text) tinted by the colour, 2 a rounded
// rectangle and 3 an ellipse, both drawn from their size in pixels.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

} // namespace platform::sdl::shaders
