/*
 * Stores a local pose and derives the world pose through the parent links when it is asked for. A
 * setter marks the transform and its whole subtree dirty and gives them new versions; the world
 * matrix is then rebuilt at the next read, parents first. World rotation and scale are not cached
 * but composed up the chain at each call. Parent and child links are changed in pairs, so that
 * both ends agree.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Engine {
namespace {
uint64_t globalVersion = 1;
}

// Does not stop at a child that is already dirty, because its version must still change. With one
// parent and one child, two moves of the parent give versions 2 and 3, then 4 and 5.
void Transform::MarkDirty() {
    dirty_ = true;
    version_ = ++globalVersion;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

// A dirty node asks its parent first, so the recursion climbs to the nearest clean ancestor and
// leaves the nodes between clean as well.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.At(0, 3), m.At(1, 3), m.At(2, 3)};
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Multiplies the scales per axis and ignores rotation between the levels, so it is approximate
// under rotated, unevenly scaled parents.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
    // The world pose and activity must be read before the links change, since they depend on the
    // old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    owner_.OnParentChanged(wasActive);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? parent_->rotation().Inverse() * worldRot : worldRot;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3; under a zero parent scale it
        // stays 6, avoiding a division by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    MarkDirty();
}

// Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this transform. The
// first child with a matching name is taken without backtracking.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : node->children_)
            if (child->owner_.name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The clamp follows the removal: among three siblings the highest index is 2, which is the
    // end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    parent_->MarkDirty();
}

uint64_t Transform::version() const { return version_; }

}  // namespace Engine
