#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/ILayoutGroup.h"
#include "platform/ui/Layout.h"

namespace platform {
namespace {

constexpr float kStopSpeed = 20.0f;    // content units a second: slower than this, the glide ends
constexpr float kRestDistance = 0.01f; // content units from an end: close enough to sit on it
constexpr float kDragSmoothing = 10.0f; // per second: how fast the flick speed follows the finger

// How far content pulled `over` units past an end shows: a little at first, never more
// than a viewport width, so a pull feels like stretching a band.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that takes about `smoothTime` seconds;
// `velocity` carries over between calls. Never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

} // namespace

bool ScrollView::CanScroll() const {
    if (!IsActiveAndEnabled() || !interactable || !horizontal || !content) return false;
    return content->transform().parent() != nullptr; // the content's offsets are in its parent's units
}

void ScrollView::FitContent() {
    if (!content || content->anchorMin.x != content->anchorMax.x) return; // stretched content has its width
    for (const auto& c : content->gameObject().components()) {
        const auto* group = dynamic_cast<const ILayoutGroup*>(c.get());
        if (!group || !c->enabled()) continue;
        // At least as wide as the viewport, so the group's alignment places a short row
        // (centred, say) within the view.
        float width = group->PreferredSize(content->gameObject()).x;
        const auto parent = WidgetFrameOf(content->transform().parent()->gameObject());
        const auto view = viewport ? WidgetScreenRect(viewport->gameObject()) : WidgetScreenRect(gameObject());
        if (parent && view && parent->pixelsPerUnit.x > 0.0f) width = std::fmax(width, view->size().x / parent->pixelsPerUnit.x);
        content->sizeDelta.x = width;
        return;
    }
}

bool ScrollView::Measure(Geometry& g) const {
    const auto parent = WidgetFrameOf(content->transform().parent()->gameObject());
    const auto view = viewport ? WidgetScreenRect(viewport->gameObject()) : WidgetScreenRect(gameObject());
    const auto rect = WidgetScreenRect(content->gameObject());
    if (!parent || !view || !rect || parent->pixelsPerUnit.x == 0.0f) return false;
    g.pixelsPerUnit = parent->pixelsPerUnit.x;
    g.viewMin = view->min.x;
    g.viewWidth = view->size().x;
    g.contentMin = rect->min.x;
    g.contentWidth = rect->size().x;
    return true;
}

float ScrollView::CorrectionOf(const Geometry& g) {
    const float overflow = g.contentWidth - g.viewWidth; // pixels of content out of sight
    const float lowest = overflow > 0.0f ? g.viewMin - overflow : g.viewMin;
    float pixels = 0.0f;
    if (g.contentMin > g.viewMin) pixels = g.viewMin - g.contentMin;
    else if (g.contentMin < lowest) pixels = lowest - g.contentMin;
    return pixels / g.pixelsPerUnit;
}

void ScrollView::UpdateNormalized(const Geometry& g) {
    const float overflow = g.contentWidth - g.viewWidth;
    horizontalNormalizedPosition = overflow > 0.0f ? (g.viewMin - g.contentMin) / overflow : 0.0f;
}

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    _dragging = CanScroll();
    if (!_dragging) return;
    FitContent();
    // From the press, not from where the drag threshold was crossed: the content
    // stays under the finger at the point it was touched.
    _pointerStartX = eventData.pressPosition.x;
    _contentStartX = content->anchoredPosition.x;
    _lastX = _contentStartX;
    _velocity = 0.0f; // a finger on the bar stops its glide
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !CanScroll()) return;
    Geometry g;
    if (!Measure(g)) return;

    // Follow the finger; past an end, stop there or give only part of the way.
    float& x = content->anchoredPosition.x;
    x = _contentStartX + (eventData.position.x - _pointerStartX) / g.pixelsPerUnit;
    if (!Measure(g)) return;
    const float correction = CorrectionOf(g);
    if (correction != 0.0f) {
        x += correction;
        if (movement == ScrollMovement::Elastic) x -= RubberDelta(correction, g.viewWidth / g.pixelsPerUnit);
    }
    if (Measure(g)) UpdateNormalized(g);
}

void ScrollView::OnEndDrag(PointerEventData& /*eventData*/) { _dragging = false; }

void ScrollView::OnLateUpdate() {
    const float dt = scene().time.deltaTime;
    Geometry g;
    if (CanScroll()) FitContent();
    if (!CanScroll() || dt <= 0.0f || !Measure(g)) {
        _velocity = 0.0f;
        return;
    }
    float& x = content->anchoredPosition.x;

    // A drag handed on by another widget may never hand on its end: it ends when the
    // finger lifts, and the glide or the spring takes over.
    if (_dragging && !scene().input.GetMouseButton(0)) _dragging = false;

    if (_dragging) {
        // The flick's speed is the finger's, smoothed over the last frames.
        const float fingerSpeed = inertia ? (x - _lastX) / dt : 0.0f;
        _velocity += (fingerSpeed - _velocity) * std::fmin(1.0f, dt * kDragSmoothing);
    } else {
        const float correction = CorrectionOf(g);
        if (correction != 0.0f && movement == ScrollMovement::Elastic) {
            if (std::fabs(correction) < kRestDistance) {
                x += correction;
                _velocity = 0.0f;
            } else {
                x = SmoothDamp(x, x + correction, _velocity, elasticity, dt);
            }
        } else if (inertia && _velocity != 0.0f) {
            _velocity *= std::pow(decelerationRate, dt);
            if (std::fabs(_velocity) < kStopSpeed) _velocity = 0.0f;
            x += _velocity * dt;
        } else {
            _velocity = 0.0f;
        }
        if (movement == ScrollMovement::Clamped && Measure(g)) {
            const float past = CorrectionOf(g);
            if (past != 0.0f) {
                x += past; // the glide ran into an end: it stops there
                _velocity = 0.0f;
            }
        }
    }
    _lastX = x;
    if (Measure(g)) UpdateNormalized(g);
}

} // namespace platform
