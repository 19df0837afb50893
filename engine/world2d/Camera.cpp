/*
 * Keeps the list of enabled cameras and converts points between world units, screen pixels and the
 * 0 to 1 viewport. The conversions rest on the object's position, orthographicSize_ and the
 * current screen size, read afresh on each call, so a point survives a round trip only if none of
 * these change in between. OnEnable and OnDisable maintain the list that main() and allCameras()
 * read.
 */
#include "engine/world2d/Camera.hpp"

#include "engine/render/Screen.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/world2d/WorldRenderer.hpp"

#include <algorithm>

namespace engine {

namespace {

// A local static is built on first use, so the list exists whenever the first camera is enabled.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

uint64_t gEnableCounter = 0;

}  // namespace

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Enabled()) {
        // The lowest enable order wins and depth plays no part. A main camera that is disabled and
        // enabled again falls behind the others.
        if (c->isMainCamera_ && (!best || c->enableOrder_ < best->enableOrder_)) {
            best = c;
        }
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    // This is a copy, so sorting it leaves the shared list in enable order.
    auto list = Enabled();
    std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) {
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->enableOrder_ < b->enableOrder_;
    });
    return list;
}

void Camera::OnEnable() {
    enableOrder_ = ++gEnableCounter;
    Enabled().push_back(this);
    WorldRenderer::EnsureInstalled();
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    return float(pixelWidth()) / float(std::max(pixelHeight(), 1));
}

Vec3 Camera::CameraPosition() const {
    const SceneObject* o = gameObject();
    return o ? o->transform().position() : Vec3{};
}

float Camera::PixelsPerUnit() const {
    // The screen height covers twice orthographicSize_: 1000 pixels at size 5 give 100 pixels per
    // unit. The setter's minimum of 1e-4 keeps the divisor above zero.
    return float(pixelHeight()) / (2.0f * orthographicSize_);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = CameraPosition();
    const float k = PixelsPerUnit();
    // With the camera at x 2, 100 pixels per unit and a width of 800, world x 3 becomes (3 - 2) *
    // 100 + 400 = 500.
    return {(world.x - c.x) * k + float(pixelWidth()) * 0.5f,
            (world.y - c.y) * k + float(pixelHeight()) * 0.5f, world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 c = CameraPosition();
    const float k = PixelsPerUnit();
    return {(screen.x - float(pixelWidth()) * 0.5f) / k + c.x,
            (screen.y - float(pixelHeight()) * 0.5f) / k + c.y, screen.z + c.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / float(pixelWidth()), screen.y / float(std::max(pixelHeight(), 1)), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Rect Camera::visibleWorldRect() const {
    const Vec3 c = CameraPosition();
    const float h = orthographicSize_;
    const float w = h * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

Affine2D Camera::WorldToScreenMatrix() const {
    const Vec3 c = CameraPosition();
    const float k = PixelsPerUnit();
    // The mapping of WorldToScreenPoint without z, with the camera position multiplied out into
    // the translation. Both must change together.
    return {k, 0, 0, k, float(pixelWidth()) * 0.5f - c.x * k, float(pixelHeight()) * 0.5f - c.y * k};
}

void Camera::DescribeFields(FieldList<Camera>& f) {
    // The size goes through its setter so that a template can't bring in zero.
    f.Field("orthographicSize", &Camera::SetOrthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor_)
        .Field("clearFlags", &Camera::clearFlags_)
        .Field("depth", &Camera::depth_)
        .Field("isMainCamera", &Camera::isMainCamera_);
}

}  // namespace engine
