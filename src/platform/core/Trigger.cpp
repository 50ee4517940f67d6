/*
 * Finds objects whose trigger volumes have begun to overlap and tells both sides. Volumes add
 * themselves to a shared list when constructed and leave it when destroyed. A step takes the
 * bounds of the participating volumes, sorts and sweeps them along z, and compares the overlapping
 * pairs with the contacts kept from the step before. Pairs not found there are queued as handles,
 * and the handlers run once the contact list is up to date.
 */
#include "platform/core/Trigger.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace Engine {
namespace {

// One pair of objects, whatever number of their volumes touch. The flag records whether the
// current pass found the pair again.
struct Contact {
    uint64_t a, b;  // packed handle ids, a < b
    bool seen;
    bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
};

// A snapshot for one pass. The key belongs to the object, not the volume, so volumes on the same
// object share it.
struct Active {
    TriggerVolume* volume;
    Vector3 min, max;
    uint64_t key;
};

// The volumes and contacts carry over between steps; the other lists are working space kept for
// its capacity.
struct TriggerState {
    std::vector<TriggerVolume*> volumes;
    std::vector<Active> active;
    std::vector<Contact> contacts;  // sorted
    std::vector<Contact> fresh;
    std::vector<std::pair<Handle<GameObject>, Handle<GameObject>>> enters;
    TriggerState() {
        volumes.reserve(512);
        active.reserve(512);
        contacts.reserve(512);
        fresh.reserve(128);
        enters.reserve(128);
    }
};

TriggerState& S() {
    static TriggerState state;
    return state;
}

// Generation 3 with index 5 packs to 0x300000005, so the same index under another generation is a
// different object.
uint64_t Key(const Object& o) {
    auto id = o.HandleId();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

void Deliver(GameObject& self, GameObject& other) {
    auto& comps = self.components();
    // The size is read again on each turn because a handler may add components, and activity is
    // tested again because a handler may switch either object off.
    for (size_t i = 0; i < comps.size(); ++i) {
        if (!comps[i]->IsBehaviour()) continue;
        auto& b = static_cast<Behaviour&>(*comps[i]);
        if (!b.isActiveAndEnabled() || !other.activeInHierarchy()) continue;
        b.OnTriggerEnter(other);
    }
}

}  // namespace

TriggerVolume::TriggerVolume() { S().volumes.push_back(this); }

TriggerVolume::~TriggerVolume() {
    auto& v = S().volumes;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void TriggerVolume::WorldBounds(Vector3& mn, Vector3& mx) const {
    const Transform& t = transform();
    Vector3 c = t.TransformPoint(center);
    Vector3 s = t.lossyScale();
    Vector3 half;
    if (shape == Shape::Sphere) {
        float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        half = {r, r, r};
    } else {
        // Axis-aligned bounds of the rotated box.
        const Matrix4x4& m = t.localToWorldMatrix();
        Vector3 e = size * 0.5f;
        for (int row = 0; row < 3; ++row) {
            // Sums the absolute reach of the three box axes along one world axis. A box of size
            // (2, 1, 1) turned 90 degrees about y has e = (1, 0.5, 0.5) and gets half = (0.5, 0.5,
            // 1).
            float h = std::fabs(m.At(row, 0)) * e.x + std::fabs(m.At(row, 1)) * e.y + std::fabs(m.At(row, 2)) * e.z;
            (row == 0 ? half.x : row == 1 ? half.y : half.z) = h;
        }
    }
    mn = c - half;
    mx = c + half;
}

// Works from the world bounds, so a rotated box is tested as its enclosing axis-aligned box.
// Touching counts as overlap in all shape pairings.
bool TriggerVolume::Overlaps(const TriggerVolume& other) const {
    Vector3 amin, amax, bmin, bmax;
    WorldBounds(amin, amax);
    other.WorldBounds(bmin, bmax);
    if (shape == Shape::Sphere && other.shape == Shape::Sphere) {
        Vector3 ca = (amin + amax) * 0.5f, cb = (bmin + bmax) * 0.5f;
        // Half the sum of both widths is the sum of the radii: radii 1 and 2 have widths 2 and 4,
        // giving 3.
        float r = (amax.x - amin.x + bmax.x - bmin.x) * 0.5f;
        return (ca - cb).SqrLength() <= r * r;
    }
    if (shape == Shape::Sphere || other.shape == Shape::Sphere) {
        const bool aSphere = shape == Shape::Sphere;
        Vector3 smin = aSphere ? amin : bmin, smax = aSphere ? amax : bmax;
        Vector3 bxmin = aSphere ? bmin : amin, bxmax = aSphere ? bmax : amax;
        Vector3 c = (smin + smax) * 0.5f;
        float r = (smax.x - smin.x) * 0.5f;
        // The point of the box nearest to the sphere's centre. On x, a centre at 3 against a box
        // from -1 to 1 gives 1, a distance of 2.
        Vector3 q{std::clamp(c.x, bxmin.x, bxmax.x), std::clamp(c.y, bxmin.y, bxmax.y),
                  std::clamp(c.z, bxmin.z, bxmax.z)};
        return (q - c).SqrLength() <= r * r;
    }
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
           bmin.z <= amax.z;
}

void TriggerSystem::Step() {
    auto& s = S();
    s.active.clear();
    for (TriggerVolume* v : s.volumes) {
        GameObject& o = v->gameObject();
        // A volume left out here cannot refresh its contacts, so switching it off and on again
        // between steps' passes can report the same overlap anew.
        if (!v->enabled || !o.activeInHierarchy() || o.IsDestroying()) continue;
        Active a{v, {}, {}, Key(o)};
        v->WorldBounds(a.min, a.max);
        s.active.push_back(a);
    }
    // Sweep along z: the track runs along it, so few boxes share a z range.
    std::sort(s.active.begin(), s.active.end(), [](const Active& x, const Active& y) { return x.min.z < y.min.z; });
    for (Contact& c : s.contacts) c.seen = false;
    s.fresh.clear();
    for (size_t i = 0; i < s.active.size(); ++i) {
        // The order by min.z lets the loop stop early: if this volume ends at z 2 and the next
        // starts at 2.5, all later ones start no nearer.
        for (size_t j = i + 1; j < s.active.size() && s.active[j].min.z <= s.active[i].max.z; ++j) {
            const Active& x = s.active[i];
            const Active& y = s.active[j];
            if (x.key == y.key) continue;  // two volumes on one object
            if (!x.volume->Overlaps(*y.volume)) continue;
            // Putting the smaller key first gives a pair one identity, whichever volume the sweep
            // meets first.
            Contact c{std::min(x.key, y.key), std::max(x.key, y.key), true};
            auto it = std::lower_bound(s.contacts.begin(), s.contacts.end(), c);
            if (it != s.contacts.end() && it->a == c.a && it->b == c.b) {
                it->seen = true;
            } else {
                bool dup = false;
                // Objects with several volumes can meet more than once in a pass; this keeps it to
                // one enter per pair.
                for (const Contact& f : s.fresh) dup |= f.a == c.a && f.b == c.b;
                if (dup) continue;
                s.fresh.push_back(c);
                s.enters.emplace_back(x.volume->gameObject(), y.volume->gameObject());
            }
        }
    }
    // Forgetting separated pairs is what lets them be reported again. Erasing keeps the order that
    // the binary search below needs.
    std::erase_if(s.contacts, [](const Contact& c) { return !c.seen; });
    for (const Contact& c : s.fresh) s.contacts.insert(std::lower_bound(s.contacts.begin(), s.contacts.end(), c), c);
    // Calls go out after the pass: a handler may move, deactivate or destroy objects.
    for (size_t i = 0; i < s.enters.size(); ++i) {
        GameObject* a = s.enters[i].first.Get();
        GameObject* b = s.enters[i].second.Get();
        if (!a || !b) continue;
        if (a->activeInHierarchy() && b->activeInHierarchy()) Deliver(*a, *b);
        // The first delivery may have destroyed either object, so both handles are resolved again
        // before the second.
        a = s.enters[i].first.Get();
        b = s.enters[i].second.Get();
        if (a && b && b->activeInHierarchy() && a->activeInHierarchy()) Deliver(*b, *a);
    }
    s.enters.clear();
}

// The volumes stay registered, since their destructors remove them. Pairs that still overlap
// afterwards count as new at the next step.
void TriggerSystem::Clear() {
    S().contacts.clear();
    S().enters.clear();
}

size_t TriggerSystem::ContactCount() { return S().contacts.size(); }

}  // namespace Engine
