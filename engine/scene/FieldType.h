/*
 * Builds, once per C++ type, a runtime descriptor that lets code holding just a void pointer read,
 * write and copy a field. FieldTypeOf<T>::Get picks a specialisation at compile time and returns a
 * pointer to a function-local static, so descriptors can point at one another: a list at its
 * element's, a struct at those of its members. A struct's descriptor is filled by its own Reflect
 * function, which calls StructFields::Field for each field it wants serialised. Callers switch on
 * FieldKind and use the function pointers belonging to that kind.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// How a serialised field is read, written and copied, independent of its C++ type.
struct FieldType {
    // Decides which group of members below is filled in; those of the other kinds keep their null
    // or empty defaults, so check the kind before calling a pointer.
    enum class Kind { Bool,
                      Int,
                      Float,
                      String,
                      Vector2,
                      Vector3,
                      Color,
                      ObjectRef,
                      List,
                      Struct };
    Kind FieldKind = Kind::Int;
    std::string Name;  // for messages: "int", "Ref<Door>", "list of float" ...

    // Int: how wide the integer is (enumerations are stored as their int value).
    int IntBytes = 4;

    // ObjectRef: the target's object and setting the field from an object (false: wrong type).
    GameObject* (*RefTarget)(const void* field) = nullptr;
    bool (*RefAssign)(void* field, GameObject* target) = nullptr;

    // List
    const FieldType* Element = nullptr;
    size_t (*ListSize)(const void* list) = nullptr;
    void (*ListResize)(void* list, size_t size) = nullptr;
    void* (*ListAt)(void* list, size_t index) = nullptr;

    // Struct: its own fields, by offset from the struct.
    struct Member {
        std::string Name;
        // Points at a static descriptor, so it stays valid when the Member or the FieldType
        // holding it is copied.
        const FieldType* Type;
        std::function<void*(void*)> Address;
    };
    std::vector<Member> Members;

    static FieldType Make(Kind kind, std::string name) {
        FieldType t;
        t.FieldKind = kind;
        t.Name = std::move(name);
        return t;
    }
};

// Left without a definition, so a field of an unsupported type fails to compile instead of being
// skipped at run time. The second parameter is where specialisations below put their enable_if
// conditions.
template <typename T, typename = void>
struct FieldTypeOf;

#define ENGINE_SIMPLE_FIELD(CppType, KindName, Label)                               \
    template <>                                                                     \
    struct FieldTypeOf<CppType> {                                                   \
        static const FieldType* Get() {                                             \
            static FieldType t = FieldType::Make(FieldType::Kind::KindName, Label); \
            return &t;                                                              \
        }                                                                           \
    };
ENGINE_SIMPLE_FIELD(bool, Bool, "bool")
ENGINE_SIMPLE_FIELD(float, Float, "float")
ENGINE_SIMPLE_FIELD(std::string, String, "string")
ENGINE_SIMPLE_FIELD(Vector2, Vector2, "vector2")
ENGINE_SIMPLE_FIELD(Vector3, Vector3, "vector3")
ENGINE_SIMPLE_FIELD(Color, Color, "color")
#undef ENGINE_SIMPLE_FIELD

template <typename T>
struct FieldTypeOf<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const FieldType* Get() {
        static FieldType t = [] {
            FieldType f = FieldType::Make(FieldType::Kind::Int, "int");
            // int16_t gives 2 here, so readers and copiers touch exactly two bytes and leave the
            // neighbouring member alone.
            f.IntBytes = sizeof(T);
            return f;
        }();
        return &t;
    }
};

template <typename T>
struct FieldTypeOf<T, std::enable_if_t<std::is_enum_v<T>>> {
    // Get leaves IntBytes at its default of 4, and a smaller enumeration would be written past its
    // end.
    static_assert(sizeof(T) == 4, "serialised enumerations are 32-bit");
    static const FieldType* Get() {
        static FieldType t = FieldType::Make(FieldType::Kind::Int, "enum");
        return &t;
    }
};

// References to objects: Ref<GameObject>, Ref<Transform> or Ref<SomeComponent>.
template <typename T>
struct FieldTypeOf<Ref<T>> {
    static const FieldType* Get() {
        static FieldType t = [] {
            FieldType f = FieldType::Make(FieldType::Kind::ObjectRef, "reference");
            f.RefTarget = [](const void* field) -> GameObject* {
                T* target = static_cast<const Ref<T>*>(field)->Get();
                if (!target) return nullptr;
                // A component reference is reported as the object that owns it, so callers can
                // look it up in a map of objects whatever T is.
                if constexpr (std::is_same_v<T, GameObject>)
                    return target;
                else
                    return target->gameObject();
            };
            f.RefAssign = [](void* field, GameObject* target) -> bool {
                auto* ref = static_cast<Ref<T>*>(field);
                // Clearing counts as success, so false is left to mean one thing: the object has
                // no T.
                if (!target) {
                    ref->Reset();
                    return true;
                }
                if constexpr (std::is_same_v<T, GameObject>) {
                    ref->Reset(target);
                    return true;
                } else {
                    // When the component is missing, the reference is reset with null rather than
                    // left at its former target, and the caller learns of it from the return
                    // value.
                    T* c = target->GetComponent<T>();
                    ref->Reset(c);
                    return c != nullptr;
                }
            };
            return f;
        }();
        return &t;
    }
};

template <typename E>
struct FieldTypeOf<std::vector<E>> {
    static const FieldType* Get() {
        static FieldType t = [] {
            FieldType f = FieldType::Make(FieldType::Kind::List, "list");
            f.Element = FieldTypeOf<E>::Get();
            // Names nest: a vector of vectors of float reads "list of list of float".
            f.Name = "list of " + f.Element->Name;
            f.ListSize = [](const void* l) { return static_cast<const std::vector<E>*>(l)->size(); };
            f.ListResize = [](void* l, size_t n) { static_cast<std::vector<E>*>(l)->resize(n); };
            // The address holds until the list is next resized, and the index must be below
            // ListSize.
            f.ListAt = [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(l))[i]; };
            return f;
        }();
        return &t;
    }
};

// Plain serialisable structs declare `static void Reflect(engine::StructFields<T>& f)`.
template <typename S>
class StructFields {
public:
    explicit StructFields(FieldType& type) : _type(type) {}
    template <typename V>
    StructFields& Field(const std::string& name, V S::*member) {
        // The member pointer is captured by value, so one descriptor serves all instances of S:
        // Address applies it to whichever struct it is handed.
        _type.Members.push_back({name, FieldTypeOf<V>::Get(),
                                 [member](void* s) -> void* { return &(static_cast<S*>(s)->*member); }});
        return *this;
    }

private:
    FieldType& _type;
};

template <typename S>
    struct FieldTypeOf < S,
    std::enable_if_t < std::is_class_v<S>&& requires(StructFields<S>& f) { S::Reflect(f); } >> {
                                                                                                   static const FieldType * Get(){
                                                                                                                                static FieldType t = [] {
                                                                                                                                    FieldType f = FieldType::Make(FieldType::Kind::Struct, "struct");
                                                                                                                                    StructFields<S> fields(f);
                                                                                                                                    // Reflect asks for the descriptors of the member
                                                                                                                                    // types while this static is still being
                                                                                                                                    // initialised. A struct must therefore not reach
                                                                                                                                    // itself through a list, since entering the same
                                                                                                                                    // initialisation again is undefined behaviour.
                                                                                                                                    S::Reflect(fields);
                                                                                                                                    return f;
                                                                                                                                }();
return &t;
}  // namespace engine
}
;

}  // namespace engine
