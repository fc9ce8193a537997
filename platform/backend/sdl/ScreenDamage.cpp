#include "platform/backend/sdl/ScreenDamage.h"

#include <algorithm>
#include <limits>

namespace platform::sdl {

void ScreenDamage::Begin() {
    _current.clear();
    _currentPieces.clear();
    _currentIndex.clear();
    _extra.clear();
}

void ScreenDamage::AddDamage(PixelRect rect) {
    if (!rect.empty()) _extra.push_back(rect);
}

void ScreenDamage::Add(const void* identity, std::uint64_t look, PixelRect bounds, std::span<const PixelRect> pieces) {
    Key key{identity, 0};
    while (!_currentIndex.emplace(key, _current.size()).second) ++key.appearance;
    _current.push_back({key, look, bounds, _currentPieces.size(), pieces.size()});
    _currentPieces.insert(_currentPieces.end(), pieces.begin(), pieces.end());
}

void ScreenDamage::Damage(const PixelRect& rect) {
    if (!rect.empty()) _damage.push_back(rect);
}

void ScreenDamage::Damage(const Item& item, const std::vector<PixelRect>& pieces) {
    if (item.pieces == 0) Damage(item.bounds);
    for (std::size_t i = item.firstPiece; i < item.firstPiece + item.pieces; ++i) Damage(pieces[i].Intersect(item.bounds));
}

// The unchanged items whose previous places do not rise along the current order
// swapped with some other: all but one longest rising run are damaged.
void ScreenDamage::KeepOrder() {
    const std::size_t n = _same.size();
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    _runEnd.clear(); // _runEnd[k]: the entry ending the best rising run of length k + 1
    _runLink.assign(n, kNone);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t place = _same[i].second;
        const auto at = std::lower_bound(_runEnd.begin(), _runEnd.end(), place,
                                         [&](std::size_t entry, std::size_t p) { return _same[entry].second < p; });
        const auto k = static_cast<std::size_t>(at - _runEnd.begin());
        if (k > 0) _runLink[i] = _runEnd[k - 1];
        if (at == _runEnd.end()) _runEnd.push_back(i);
        else *at = i;
    }
    if (_runEnd.size() == n) return; // all in order
    _inRun.assign(n, false);
    for (std::size_t i = _runEnd.empty() ? kNone : _runEnd.back(); i != kNone; i = _runLink[i]) _inRun[i] = true;
    for (std::size_t i = 0; i < n; ++i)
        if (!_inRun[i]) Damage(_current[_same[i].first], _currentPieces);
}

// Clipped to the screen; pairs whose union costs no more pixels than both become
// one (one inside the other, a thing moved a little); while too many are left, the
// pair whose union adds the fewest pixels becomes one too. Rectangles may overlap:
// each is drawn whole, so the overlap is drawn twice, to the same result.
void ScreenDamage::Merge(PixelRect screen) {
    std::size_t kept = 0;
    for (const PixelRect& r : _damage)
        if (const PixelRect clipped = r.Intersect(screen); !clipped.empty()) _damage[kept++] = clipped;
    _damage.resize(kept);
    auto join = [this](std::size_t i, std::size_t j) {
        _damage[i] = _damage[i].Union(_damage[j]);
        _damage.erase(_damage.begin() + static_cast<std::ptrdiff_t>(j));
    };
    while (true) {
        bool merged = false;
        for (std::size_t i = 0; i < _damage.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < _damage.size() && !merged; ++j)
                if (_damage[i].Union(_damage[j]).area() <= _damage[i].area() + _damage[j].area()) {
                    join(i, j);
                    merged = true;
                }
        if (merged) continue;
        if (_damage.size() <= kMaxRects) return;
        std::size_t bestI = 0, bestJ = 1;
        long long bestCost = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < _damage.size(); ++i)
            for (std::size_t j = i + 1; j < _damage.size(); ++j) {
                const long long cost = _damage[i].Union(_damage[j]).area() - _damage[i].area() - _damage[j].area();
                if (cost < bestCost) {
                    bestCost = cost;
                    bestI = i;
                    bestJ = j;
                }
            }
        join(bestI, bestJ);
    }
}

const std::vector<PixelRect>& ScreenDamage::Finish(PixelRect screen, bool everything) {
    _damage.clear();
    if (everything || !_kept) {
        if (!screen.empty()) _damage.push_back(screen);
    } else {
        _same.clear();
        std::vector<bool> matched(_previous.size(), false);
        for (std::size_t i = 0; i < _current.size(); ++i) {
            const Item& now = _current[i];
            const auto found = _previousIndex.find(now.key);
            if (found == _previousIndex.end()) {
                Damage(now, _currentPieces); // came
                continue;
            }
            const Item& before = _previous[found->second];
            matched[found->second] = true;
            if (before.look != now.look || before.bounds != now.bounds) {
                Damage(before, _previousPieces);
                Damage(now, _currentPieces);
            } else {
                _same.emplace_back(i, found->second);
            }
        }
        for (std::size_t j = 0; j < _previous.size(); ++j)
            if (!matched[j]) Damage(_previous[j], _previousPieces); // went
        KeepOrder();
        _damage.insert(_damage.end(), _extra.begin(), _extra.end());
        Merge(screen);
    }
    std::swap(_previous, _current);
    std::swap(_previousPieces, _currentPieces);
    std::swap(_previousIndex, _currentIndex);
    Begin();
    _kept = true;
    return _damage;
}

} // namespace platform::sdl
