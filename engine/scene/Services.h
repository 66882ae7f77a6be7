#pragma once
// The host's services: everything a component may reach besides its own scene. The Host owns one
// Services; further services (physics, renderer, preferences, ...) are added by the layers that provide
// them and looked up by type. Services::Current() is the services of the running host, for the few
// static operations of the game that have no component at hand; it is empty while no host exists.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/HostSettings.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class TypeRegistry;

// Base of services added by type.
class Service {
public:
    virtual ~Service() = default;
};

class Services {
public:
    Services(const TypeRegistry& types, ProjectSettings project, std::filesystem::path contentRoot,
             HostSettings settings);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services& Current();  // throws std::logic_error when no host runs
    static bool HasCurrent();

    Log log;
    Random random;
    Clock clock;
    Input input;
    const TypeRegistry& types;
    ProjectSettings project;
    HostSettings settings;
    AssetCache assets;
    SceneLoader loader;
    SceneManager scenes;

    // A number no other scene of this host has had: identifies a scene where an address might repeat.
    std::uint64_t NewSceneSerial() { return ++sceneSerials_; }

    template <class S>
    S& Add(std::unique_ptr<S> service) {
        S& ref = *service;
        extras_.emplace_back(typeid(S), std::move(service));
        return ref;
    }
    // Puts `service` in the place of the one of type S (adds it when there is none), e.g. a stand-in for
    // a platform service in a test. References to the old one dangle afterwards.
    template <class S>
    S& Replace(std::unique_ptr<S> service) {
        for (auto& [type, s] : extras_)
            if (type == typeid(S)) {
                s = std::move(service);
                return static_cast<S&>(*s);
            }
        return Add(std::move(service));
    }
    template <class S>
    S* Find() const {
        for (const auto& [type, s] : extras_)
            if (type == typeid(S)) return static_cast<S*>(s.get());
        return nullptr;
    }
    // Throws std::logic_error when the service is not part of this host.
    template <class S>
    S& Get() const {
        if (S* s = Find<S>()) return *s;
        throw std::logic_error(std::string("host service ") + typeid(S).name() + " is not available");
    }

private:
    std::uint64_t sceneSerials_ = 0;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> extras_;
};

}  // namespace engine
