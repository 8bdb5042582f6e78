#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct PointerState {
    Ref<GameObject> Press;
    Vector2 PressPosition{0, 0};
    Vector2 LastPosition{0, 0};
};

struct State {
    bool enabled = true;
    std::map<int, PointerState> pointers;
    Ref<InputField> focused;
    int lastFrame = 0;
};

State& S() {
    static State state;
    return state;
}

bool HasHandler(GameObject* go) {
    for (auto& c : go->Components())
        if (ComponentCast<IPointerHandler>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// Every enabled handler on the object; each is checked again just before its call, since an
// earlier one may have destroyed or switched off the rest.
template <typename Call>
void Dispatch(GameObject* target, Call call) {
    if (!target) return;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->Components())
        if (ComponentCast<IPointerHandler>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
    for (auto& ref : handlers)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) call(*ComponentCast<IPointerHandler>(c));
}

PointerEventData MakeEvent(int id, const PointerState& p, Vector2 position) {
    PointerEventData e;
    e.PointerId = id;
    e.Position = position;
    e.PressPosition = p.PressPosition;
    e.Delta = position - p.LastPosition;
    e.PointerPress = p.Press;
    return e;
}

void Press(int id, Vector2 position) {
    GameObject* hit = EventSystem::RaycastTop(position);
    GameObject* handler = EventSystem::HandlerFor(hit);
    PointerState& p = S().pointers[id];
    p = {Ref<GameObject>(handler), position, position};
    PointerEventData e = MakeEvent(id, p, position);
    e.PointerCurrentRaycast = hit;
    e.EligibleForClick = true;
    Dispatch(handler, [&](IPointerHandler& h) { h.OnPointerDown(e); });

    // The press decides where the keyboard goes: the field pressed, or nowhere.
    InputField* field = handler ? handler->GetComponent<InputField>() : nullptr;
    EventSystem::SetFocus(field && field->IsInteractable() ? field : nullptr);
}

void Drag(int id, Vector2 position) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end() || position == it->second.LastPosition) return;
    PointerEventData e = MakeEvent(id, it->second, position);
    it->second.LastPosition = position;
    Dispatch(it->second.Press.Get(), [&](IPointerHandler& h) { h.OnDrag(e); });
}

void Release(int id, Vector2 position, bool allowClick) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) return;
    PointerState p = it->second;
    S().pointers.erase(it);
    GameObject* target = p.Press.Get();
    if (!target) return;
    PointerEventData e = MakeEvent(id, p, position);
    GameObject* hit = EventSystem::RaycastTop(position);
    e.PointerCurrentRaycast = hit;
    e.EligibleForClick = allowClick && EventSystem::HandlerFor(hit) == target;
    Dispatch(target, [&](IPointerHandler& h) { h.OnPointerUp(e); });
    if (e.EligibleForClick && p.Press.Get()) Dispatch(p.Press.Get(), [&](IPointerHandler& h) { h.OnPointerClick(e); });
}

void ProcessPointers() {
    Vector2 mouse = Input::MousePosition();
    // A captured pointer is hidden and turns the view: its presses are the world's, not the widgets'.
    // (A press taken before the capture still gets its release.)
    if (Input::GetMouseButtonDown(0) && !Cursor::IsCaptured()) Press(PointerEventData::MousePointerId, mouse);
    if (Input::GetMouseButton(0)) Drag(PointerEventData::MousePointerId, mouse);
    if (Input::GetMouseButtonUp(0)) Release(PointerEventData::MousePointerId, mouse, true);

    // Copy: handlers may feed input (tests do), which would move the vector under us.
    std::vector<Touch> touches = Input::Touches();
    for (const Touch& t : touches) {
        if (t.PressedThisFrame) Press(t.FingerId, t.Position);
        switch (t.Phase) {
            case TouchPhase::Moved:
                Drag(t.FingerId, t.Position);
                break;
            case TouchPhase::Ended:
                Release(t.FingerId, t.Position, true);
                break;
            case TouchPhase::Canceled:
                Release(t.FingerId, t.Position, false);
                break;
            default:
                break;
        }
    }
}

void ProcessKeyboard() {
    InputField* field = S().focused.Get();
    if (!field) {
        if (S().focused.Raw()) EventSystem::SetFocus(nullptr);
        return;
    }
    if (!field->IsInteractable()) {
        EventSystem::SetFocus(nullptr);
        return;
    }
    if (!Input::InputString().empty()) field->AppendTyped(Input::InputString());
    bool end = false;
    for (KeyCode key : Input::KeyPresses()) {
        field = S().focused.Get();  // a listener may have moved the focus
        if (!field) return;
        if (key == KeyCode::Backspace) field->Backspace();
        if (key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::Escape) end = true;
    }
    if (end) EventSystem::SetFocus(nullptr);
}

// One pass over a layer, topmost first (children before their parent, later siblings before
// earlier ones), carrying the point into each widget's own space and the parent's rectangle
// down the tree, so every widget costs the same whatever its depth.
struct Walker {
    Canvas* Layer;
    Vector2 CanvasPoint;
    bool FirstOnly;
    std::vector<RaycastResult>& Hits;

    // true: stop, the first hit is found.
    bool Visit(Transform* t, const Vector3& inParent, const Rect& parentRect, bool blocks, bool isLayerRoot) {
        GameObject* go = t->gameObject();
        if (!go->ActiveInHierarchy()) return false;
        if (!isLayerRoot)
            if (Canvas* c = FindExact<Canvas>(go); c && c->Enabled() && c->OverrideSorting) return false;
        Vector3 scale = t->LocalScale();
        // Scaled to nothing (a popup about to grow): neither it nor its children catch pointers.
        if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return false;
        Vector3 p = (glm::inverse(t->LocalRotation()) * (inParent - t->LocalPosition())) / scale;
        if (CanvasGroup* g = FindExact<CanvasGroup>(go); g && g->Enabled())
            blocks = g->IgnoreParentGroups ? g->BlocksRaycasts : blocks && g->BlocksRaycasts;
        RectTransform* rt = FindExact<RectTransform>(go);
        Rect own = rt ? (isLayerRoot ? rt->GetRect() : rt->AnchoredRect(parentRect))
                      : (isLayerRoot ? Layer->LocalRect() : Rect{});
        auto& children = t->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (Visit(*child, p, own, blocks, false)) return true;
        if (!blocks || !rt || !own.Contains({p.x, p.y})) return false;
        auto& components = go->Components();
        for (auto c = components.rbegin(); c != components.rend(); ++c) {
            auto* g = ComponentCast<Graphic>(c->get());
            if (!g || !g->RaycastTarget || !g->IsActiveAndEnabled()) continue;
            Hits.push_back({g, Layer, CanvasPoint});
            return FirstOnly;
        }
        return false;
    }
};

void Walk(Vector2 screen, bool firstOnly, std::vector<RaycastResult>& hits) {
    std::vector<Canvas*> layers = Canvas::ScreenLayers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        Vector2 p = (*layer)->ScreenToCanvas(screen);
        Transform* root = (*layer)->transform();
        Transform* parent = root->Parent();
        // Canvas units are world units; a nested layer starts from its parent's space.
        Vector3 inParent = parent ? parent->InverseTransformPoint({p.x, p.y, 0}) : Vector3{p.x, p.y, 0};
        bool blocks = !parent || CanvasGroup::AllowsRaycasts(parent->gameObject());
        Walker walker{*layer, p, firstOnly, hits};
        if (walker.Visit(root, inParent, Rect{}, blocks, true)) return;
    }
}

void RunFrame(bool fromLoop) {
    if (fromLoop) {
        // A new test world counts frames from 1 again: forget presses made in the old one.
        if (Time::FrameCount() <= S().lastFrame) {
            S().pointers.clear();
            S().focused.Reset();
        }
        S().lastFrame = Time::FrameCount();
    }
    // Headless, nobody looks at the widgets: lay them out only when a pointer is about to hit-test
    // them (the Set calls and ForceUpdate still place what code moves).
    const bool pointing = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) ||
                          !Input::Touches().empty() || !S().pointers.empty();
    if (!Application::IsHeadless() || pointing) Canvas::UpdateAllLayouts();
    if (!S().enabled) return;
    ProcessPointers();
    ProcessKeyboard();
}

[[maybe_unused]] const int earlySystem = PlayerLoop::AddSystem(LoopPhase::EarlyUpdate, [] { RunFrame(true); });

}  // namespace

void EventSystem::Process() { RunFrame(false); }

bool EventSystem::IsEnabled() { return S().enabled; }
void EventSystem::SetEnabled(bool enabled) {
    S().enabled = enabled;
    if (!enabled) S().pointers.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> hits;
    Walk(screen, false, hits);
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    std::vector<RaycastResult> hits;
    Walk(screen, true, hits);
    return hits.empty() ? nullptr : hits[0].Target->gameObject();
}

GameObject* EventSystem::HandlerFor(GameObject* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->Parent())
        if (HasHandler(t->gameObject())) return t->gameObject();
    return nullptr;
}

bool EventSystem::IsPointerOverUi(int pointerId) {
    if (pointerId == PointerEventData::MousePointerId)
        return Input::MousePresent() && !Cursor::IsCaptured() && RaycastTop(Input::MousePosition()) != nullptr;
    for (const Touch& t : Input::Touches())
        if (t.FingerId == pointerId) return RaycastTop(t.Position) != nullptr;
    return false;
}

GameObject* EventSystem::PressedObject(int pointerId) {
    auto it = S().pointers.find(pointerId);
    return it == S().pointers.end() ? nullptr : it->second.Press.Get();
}

InputField* EventSystem::FocusedField() { return S().focused.Get(); }

void EventSystem::SetFocus(InputField* field) {
    InputField* old = S().focused.Get();
    if (old == field && (field || !S().focused.Raw())) return;
    S().focused.Reset(field);
    Input::SetWantsTextInput(field != nullptr);
    if (old) old->SetFocusedFlag(false);
    if (field) field->SetFocusedFlag(true);
}

void EventSystem::ResetForTests() {
    S().pointers.clear();
    S().focused.Reset();
    S().enabled = true;
    S().lastFrame = 0;
    Input::SetWantsTextInput(false);
}

}  // namespace engine
