#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/scene/FieldType.h"

namespace engine {

// One entry per component type: its name, how to make one, and its serialised fields.
// That description drives scene loading, copying (Instantiate) and content checks.
struct ComponentType {
    struct Field {
        std::string Name;
        const FieldType* Type;
        std::function<void*(Component&)> Address;
    };
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    std::function<bool(const Component&)> IsInstance;
    std::vector<Field> Fields;
    std::string RttiName;
    const Field* FindField(const std::string& name) const;
};

template <typename T>
class ComponentFields {
public:
    explicit ComponentFields(ComponentType& type) : _type(type) {}
    template <typename V, typename Owner>
    ComponentFields& Field(const std::string& name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        _type.Fields.push_back({name, FieldTypeOf<V>::Get(), [member](Component& c) -> void* {
                                    return &(static_cast<T&>(c).*member);
                                }});
        return *this;
    }

private:
    ComponentType& _type;
};

class ComponentRegistry {
public:
    // Registers T under `name`; `reflect` lists its serialised fields. Registering a name twice
    // replaces nothing and returns the first entry.
    template <typename T>
    static const ComponentType& Register(const std::string& name,
                                         std::function<void(ComponentFields<T>&)> reflect = {}) {
        if (const ComponentType* existing = Find(name)) {
            if (existing->RttiName != typeid(T).name()) ReportClash(name);
            return *existing;
        }
        ComponentHooks::Record<T>();
        ComponentType type;
        type.Name = name;
        type.Create = [] { return std::unique_ptr<Component>(new T()); };
        type.IsInstance = [](const Component& c) { return typeid(c) == typeid(T); };
        ComponentFields<T> fields(type);
        if (reflect) reflect(fields);
        return Add(std::move(type), typeid(T).name());
    }

    static const ComponentType* Find(const std::string& name);
    static const ComponentType* TypeOf(const Component& component);
    static const std::string& NameOf(const Component& component);
    static std::vector<std::string> Names();

private:
    static void ReportClash(const std::string& name);
    static const ComponentType& Add(ComponentType type, const char* rttiName);
};

// Registers a component type when the program starts:
//   REGISTER_COMPONENT(Door, [](auto& f) { f.Field("Speed", &Door::Speed); });
#define REGISTER_COMPONENT_NAMED(Type, Name, ...)                               \
    static const ::engine::ComponentType& _registered_##Type [[maybe_unused]] = \
        ::engine::ComponentRegistry::Register<Type>(Name __VA_OPT__(, std::function<void(::engine::ComponentFields<Type>&)>(__VA_ARGS__)))
#define REGISTER_COMPONENT(Type, ...) REGISTER_COMPONENT_NAMED(Type, #Type __VA_OPT__(, ) __VA_ARGS__)

}  // namespace engine
