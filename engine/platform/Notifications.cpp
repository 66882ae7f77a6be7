#include "engine/platform/Notifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Bytes.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/NoticeLayout.h"
#include "engine/platform/SaveWriter.h"
#include "engine/platform/StorageError.h"

namespace engine {

namespace {

nlohmann::json ToJson(const LocalNotification& n) {
    return {{"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", n.fireTime.ToIso()},
            {"channel", n.channel}};
}

LocalNotification FromJson(const nlohmann::json& j) {
    LocalNotification n;
    // Title, text and fireTime are required and throw when missing; the icons and channel default
    // to empty.
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    n.channel = j.value("channel", "");
    const auto when = DateTime::Parse(j.at("fireTime").get<std::string>());
    if (!when) throw std::runtime_error("a fire time is not a date");
    n.fireTime = *when;
    return n;
}

}  // namespace

Notifications::Notifications(Log& log, DataFolder* folder, SaveWriter* writer,
                             std::unique_ptr<DesktopNotifier> desktop)
    : log_(log), folder_(folder), writer_(writer), desktop_(std::move(desktop)) {
    Load();
}

Notifications::~Notifications() = default;

void Notifications::Load() {
    if (!folder_) return;
    const std::string path = folder_->PathOf(kFile).string();
    std::vector<std::uint8_t> bytes;
    try {
        bytes = folder_->Read(kFile);
    } catch (const FileNotFoundError&) {
        return;
    } catch (const UnusableFile& e) {
        SetAside(e.what());
        return;
    } catch (const StorageError& e) {
        held_ = true;
        log_.Warning(path + " cannot be read (" + e.what() +
                     "); it stays as it is, and no reminder is kept in it in this run");
        return;
    }
    try {
        const nlohmann::json j = ParseJsonText(AsText(bytes), path);
        for (const auto& r : j.at("reminders")) pending_.push_back(FromJson(r));
    } catch (const std::exception& e) {
        pending_.clear();
        SetAside(e.what());
    }
}

void Notifications::SetAside(const std::string& problem) {
    const std::string path = folder_->PathOf(kFile).string();
    try {
        const std::string aside = folder_->MoveAside(kFile, kDamagedSuffix);
        log_.Warning(path + " is damaged (" + problem + "); moved it to " + folder_->PathOf(aside).string() +
                     "; the reminders kept in it are dropped");
    } catch (const StorageError& e) {
        held_ = true;
        log_.Warning(path + " is damaged (" + problem + ") and can't be moved aside (" + e.what() +
                     "); the reminders kept in it are dropped, and nothing is kept over it in this run");
    }
}

void Notifications::Keep() {
    if (!folder_ || !writer_) return;
    if (held_) {
        log_.Warning("the reminders are not kept: " + folder_->PathOf(kFile).string() +
                     " could not be read in this run and stays as it is");
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : pending_) list.push_back(ToJson(n));
    const std::string text = nlohmann::json{{"reminders", list}}.dump(1);
    try {
        folder_->EnsureCreated();
        writer_->Write(folder_->PathOf(kFile), {text.begin(), text.end()}, "the reminders");
    } catch (const std::exception& e) {
        log_.Error(std::string("the reminders cannot be kept: ") + e.what());
    }
}

void Notifications::RegisterChannel(const NotificationChannel& channel) {
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
}

void Notifications::Send(const LocalNotification& n) {
    // scheduled_ is this run's record and is never trimmed, while pending_ loses each reminder on
    // delivery. A fire time already past is accepted and goes out with the next Step.
    scheduled_.push_back(n);
    pending_.push_back(n);
    Keep();
    log_.Info("reminder at " + n.fireTime.ToIso() + ": " + n.title + " - " + n.text);
}

void Notifications::Step(const DateTime& now, float seconds, Input& input, int width, int height) {
    const auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                           [&](const LocalNotification& n) { return n.fireTime > now; });
    if (due != pending_.end()) {
        for (auto it = due; it != pending_.end(); ++it) {
            std::string how = "empty";
            if (!it->title.empty() || !it->text.empty()) {
                how = desktop_ && desktop_->Show(*it) ? "desktop" : "notice";
                if (how == "notice") notices_.push_back(*it);
            }
            delivered_.push_back({*it, now, how});
            log_.Info("reminder delivered (" + how + "): " + it->title + " - " + it->text);
        }
        pending_.erase(due, pending_.end());
        Keep();
    }
    if (notices_.empty()) return;
    noticeShown_ += seconds;
    place_ = LayOutNotice(width, height, keepClear_ ? keepClear_() : std::vector<CardBox>{});
    const Vec3 at = input.PointerPosition();
    const bool tapped = input.PointerPressed() && place_.banner.Contains({at.x, at.y});
    if (tapped) input.Withhold();
    if (tapped || noticeShown_ >= kNoticeSeconds) {
        notices_.erase(notices_.begin());
        noticeShown_ = 0.0f;
    }
}

}  // namespace engine
