#pragma once
// The host's services: everything a component may reach besides its own scene. The Host owns one
// Services; further services (physics, renderer, preferences, ...) are added by the layers that provide
// them and looked up by type. Services::Current() is the services of the running host, for the few
// static operations of the game that have no component at hand; it is empty while no host exists.
//
// Threads: the services, their log and the services added to them belong to one thread at a time, the
// owner: the thread that made them (the main thread), or one it handed them to (`owner`: the start-up
// helper, RunBeside.h). Only the owner may look services up (Find, Get, Add, Replace, Current), write
// the log or use the profile folder; checking builds (SWIRLKIT_CHECKED) abort on a call from any other
// thread, naming the function and both threads. A thread that works for the host without owning it (a
// save writer) is handed what it needs and posts its log lines (Log::Post).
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
#include "engine/core/ThreadOwner.h"
#include "engine/input/Input.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/FailureLog.h"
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

    ThreadOwner owner;  // shared with the log and the profile folder, so that all change hands together
    Log log{owner};
    FailureLog failures{log};  // how the host writes the failures of its calls into components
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
        owner.Check("Services::Add");
        S& ref = *service;
        extras_.emplace_back(typeid(S), std::move(service));
        return ref;
    }
    // Puts `service` in the place of the one of type S (adds it when there is none), e.g. a stand-in for
    // a platform service in a test. References to the old one dangle afterwards.
    template <class S>
    S& Replace(std::unique_ptr<S> service) {
        owner.Check("Services::Replace");
        for (auto& [type, s] : extras_)
            if (type == typeid(S)) {
                s = std::move(service);
                return static_cast<S&>(*s);
            }
        return Add(std::move(service));
    }
    template <class S>
    [[nodiscard]] S* Find() const {
        owner.Check("Services::Find");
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
