#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace fv {
namespace {

// Box2D asserts on degenerate shapes; a collider scaled to nothing keeps this much.
constexpr float kMinExtentUnits = 1e-4f;
// Point queries look through a box this wide around the point, then test each shape exactly.
constexpr float kQueryHalfWidthUnits = 1e-3f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Gathers the contacts Box2D starts during a step; they are delivered after it, when bodies may
// be removed again.
class ContactRecorder : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override {
    auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
    // Only a trigger reports its contacts, so pairs of plain colliders need no record.
    if (a && b && (a->isTrigger || b->isTrigger)) began.push_back({a, b});
  }
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> began;
  // The pairs being reported; swapped with `began` each step, so both keep their room and a
  // step that starts contacts allocates nothing once they have grown.
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> reporting;
};

struct WorldState {
  WorldState() : world(b2Vec2(0, 0)) { world.SetContactListener(&recorder); }
  b2World world;
  ContactRecorder recorder;
  int bodies = 0;
  // A body joined, left or moved since the last step. A world where nothing moved can start no
  // contact, and its step (mostly Box2D's own timers) is skipped.
  bool changed = false;
  // Redraw::changes() at the last contact pass's sync.
  unsigned long syncedAt = 0;
  bool syncedValid = false;
};

// Colliders may outlive the world at process exit (static scenes): once it is gone they only
// forget their bodies.
constinit bool g_worldGone = false;
struct WorldHolder {
  std::unique_ptr<WorldState> state;
  ~WorldHolder() { g_worldGone = true; }
};
WorldHolder g_holder;

WorldState& State() {
  if (!g_holder.state) g_holder.state = std::make_unique<WorldState>();
  return *g_holder.state;
}

bool g_installed = false;
std::function<Vector2(Vector2)> g_screenToWorld;
std::function<bool()> g_pointerBlocked;
Ref<GameObject> g_pressed;
// The frame passes go with the engine's reset, so the next Install must add them again.
[[maybe_unused]] const bool kResetWithEngine = Engine::AddResetStep("physics", [] {
  Physics2D::Reset();
  g_installed = false;
});

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}

void ApplyShape(b2Shape* shape, const ColliderShape& s) {
  if (s.kind == ColliderShape::Kind::Circle) {
    static_cast<b2CircleShape*>(shape)->m_radius = std::max(s.radius, kMinExtentUnits);
  } else {
    static_cast<b2PolygonShape*>(shape)->SetAsBox(std::max(s.halfExtents.x, kMinExtentUnits),
                                                  std::max(s.halfExtents.y, kMinExtentUnits));
  }
}

// Snapshots the receivers first: a handler may add or remove components of the object.
template <class F>
void SendToComponents(GameObject* go, F&& call) {
  if (!go || go->destroyPending() || !go->activeInHierarchy()) return;
  std::vector<Ref<Component>> receivers;
  for (Component* c : go->GetComponents<Component>()) receivers.emplace_back(c);
  for (Ref<Component>& ref : receivers) {
    Component* c = ref.get();
    if (!c || !c->enabled() || go->destroyPending() || !go->activeInHierarchy()) continue;
    call(c);
  }
}

}  // namespace

void Physics2D::Install() {
  if (g_installed) return;
  g_installed = true;
  Engine::SetHook(FramePhase::Input, "physics.pointer", [] { PointerPass(); });
  Engine::SetHook(FramePhase::Physics, "physics.contacts", [] { ContactPass(); });
}

void Physics2D::Join(Collider2D* c) {
  if (c->body_ || g_worldGone) return;
  WorldState& st = State();
  const ColliderShape s = c->WorldShape();
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.position = ToB2(s.center);
  bd.angle = s.angleDegrees * kDegToRad;
  bd.gravityScale = 0;
  bd.fixedRotation = true;
  // Bodies that stand still fall asleep and drop out of the step (each awake body is an island
  // of its own, and every island costs Box2D its timers). Moving one by hand does not wake it,
  // so Sync wakes what it moves: a pair is tested while either side is awake.
  bd.allowSleep = true;
  c->body_ = st.world.CreateBody(&bd);

  b2FixtureDef fd;
  fd.isSensor = true;
  fd.density = 0;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  b2CircleShape circle;
  b2PolygonShape box;
  b2Shape* shape = s.kind == ColliderShape::Kind::Circle ? static_cast<b2Shape*>(&circle)
                                                         : static_cast<b2Shape*>(&box);
  ApplyShape(shape, s);
  fd.shape = shape;
  c->body_->CreateFixture(&fd);
  c->built_ = s;
  ++st.bodies;
  st.changed = true;
}

void Physics2D::Leave(Collider2D* c) {
  if (!c->body_) return;
  if (!g_worldGone) {
    WorldState& st = State();
    st.world.DestroyBody(c->body_);
    --st.bodies;
    st.changed = true;
  }
  c->body_ = nullptr;
}

void Physics2D::Sync(Collider2D* c, uint64_t pass) {
  if (!c->body_) return;
  const ColliderShape s = pass ? c->WorldShapeIn(pass) : c->WorldShape();
  if (s == c->built_) return;
  // Resizing the shape in place keeps Box2D's contact alive, so a collider that grows or
  // flips while touching does not report a second enter.
  if (s.kind != c->built_.kind) {
    Log::WarnOnce("physics.kind", "a collider changed its kind of shape; its contacts restart");
    Leave(c);
    Join(c);
    return;
  }
  if (s.halfExtents != c->built_.halfExtents || s.radius != c->built_.radius)
    ApplyShape(c->body_->GetFixtureList()->GetShape(), s);
  c->body_->SetTransform(ToB2(s.center), s.angleDegrees * kDegToRad);
  c->body_->SetAwake(true);
  c->built_ = s;
  State().changed = true;
}

void Physics2D::SyncAll() {
  if (g_worldGone || !g_holder.state) return;
  // Nothing moves while the bodies follow their transforms, so shared parents are composed once.
  const uint64_t pass = Transform::NewPass();
  for (b2Body* b = State().world.GetBodyList(); b; b = b->GetNext())
    Sync(reinterpret_cast<Collider2D*>(b->GetFixtureList()->GetUserData().pointer), pass);
}

void Physics2D::ContactPass() {
  if (g_worldGone || !g_holder.state) return;
  WorldState& st = State();
  // Bodies follow their transforms, and a collider's own sizes are set as it is made (which is
  // marked too): with no change marked since the last pass no body has moved, so no contact can
  // begin. A pointer query syncs every body whatever the count.
  if (st.syncedValid && st.syncedAt == Redraw::changes() && !st.changed) return;
  SyncAll();
  st.syncedValid = true;
  st.syncedAt = Redraw::changes();
  if (!st.changed) return;
  st.changed = false;
  st.recorder.began.clear();
  st.world.Step(Time::deltaTime(), 1, 1);
  auto& began = st.recorder.reporting;
  began.swap(st.recorder.began);
  st.recorder.began.clear();
  for (auto& [refA, refB] : began) {
    Collider2D* a = refA.get();
    Collider2D* b = refB.get();
    if (!a || !b || !(a->isTrigger || b->isTrigger)) continue;
    // An earlier handler may have switched either side off this frame.
    if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    SendToComponents(a->gameObject(), [b](Component* c) { c->OnTriggerEnter2D(b); });
    if (!refA.get() || !refB.get() || !b->isActiveAndEnabled()) continue;
    SendToComponents(b->gameObject(), [a](Component* c) { c->OnTriggerEnter2D(a); });
  }
  began.clear();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
  std::vector<Collider2D*> hits;
  if (g_worldGone || !g_holder.state) return hits;
  SyncAll();
  struct Query : b2QueryCallback {
    b2Vec2 point;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      if (f->TestPoint(point))
        out->push_back(reinterpret_cast<Collider2D*>(f->GetUserData().pointer));
      return true;
    }
  } query;
  query.point = ToB2(world);
  query.out = &hits;
  b2AABB box;
  box.lowerBound = {world.x - kQueryHalfWidthUnits, world.y - kQueryHalfWidthUnits};
  box.upperBound = {world.x + kQueryHalfWidthUnits, world.y + kQueryHalfWidthUnits};
  State().world.QueryAABB(&query, box);
  std::sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
    const float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != zb) return za < zb;
    return a->order_ > b->order_;
  });
  return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
  const std::vector<Collider2D*> hits = OverlapPointAll(world);
  return hits.empty() ? nullptr : hits.front();
}

void Physics2D::SetScreenToWorld(std::function<Vector2(Vector2)> fn) {
  g_screenToWorld = std::move(fn);
}

Vector2 Physics2D::ScreenToWorld(Vector2 screen) {
  if (g_screenToWorld) return g_screenToWorld(screen);
  if (Camera* cam = Camera::main()) return cam->ScreenToWorldPoint(Vector3(screen)).xy();
  return screen;
}

void Physics2D::SetPointerBlocked(std::function<bool()> fn) {
  g_pointerBlocked = std::move(fn);
}

void Physics2D::PointerPass() {
  if (Input::GetMouseButtonDown() && !(g_pointerBlocked && g_pointerBlocked())) {
    if (Collider2D* hit = OverlapPoint(ScreenToWorld(Input::mousePosition()))) {
      g_pressed = hit->gameObject();
      SendToComponents(hit->gameObject(), [](Component* c) { c->OnMouseDown(); });
    }
  }
  // The release goes to the object the press began on, wherever the pointer is now.
  if (Input::GetMouseButtonUp()) {
    GameObject* go = g_pressed.get();
    g_pressed.reset();
    if (go) SendToComponents(go, [](Component* c) { c->OnMouseUp(); });
  }
}

int Physics2D::bodyCount() {
  return g_holder.state ? g_holder.state->bodies : 0;
}

void Physics2D::Reset() {
  g_screenToWorld = nullptr;
  g_pointerBlocked = nullptr;
  g_pressed.reset();
}

}  // namespace fv
