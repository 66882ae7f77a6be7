#include "game/state/SaveFile.h"

#include "engine/platform/StorageError.h"

namespace save {

namespace {

const engine::NrbfReadOptions& ReadOptions() {
    // Names the language enumeration for the reader, under the same constant that ToValue writes.
    // Built once, at the first read.
    static const engine::NrbfReadOptions options{{kLanguagesClassName}};
    return options;
}

std::string DatName(const std::string& fileName) {
    return fileName + ".dat";
}

}  // namespace

engine::NrbfValue ToValue(bool v) {
    return v;
}
engine::NrbfValue ToValue(int v) {
    // The fixed width matches the alternative that FromValue<int> looks for.
    return static_cast<std::int32_t>(v);
}
engine::NrbfValue ToValue(engine::DateTime v) {
    // The ticks go in unchanged and are only labelled as local time; no time zone is applied.
    return engine::NrbfDateTime{v.ticks, engine::NrbfDateKind::Local};
}
engine::NrbfValue ToValue(Languages v) {
    return engine::NrbfEnum{kLanguagesClassName, std::string(engine::kNrbfGameAssemblyLibrary),
                            static_cast<std::int32_t>(v)};
}

template <>
std::optional<bool> FromValue<bool>(const engine::NrbfValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    return std::nullopt;
}
template <>
std::optional<int> FromValue<int>(const engine::NrbfValue& v) {
    if (const std::int32_t* i = std::get_if<std::int32_t>(&v)) return *i;
    return std::nullopt;
}
template <>
std::optional<engine::DateTime> FromValue<engine::DateTime>(const engine::NrbfValue& v) {
    // Takes the ticks alone and ignores the kind stored with them.
    if (const auto* d = std::get_if<engine::NrbfDateTime>(&v)) return engine::DateTime{d->ticks};
    return std::nullopt;
}
template <>
std::optional<Languages> FromValue<Languages>(const engine::NrbfValue& v) {
    const auto* e = std::get_if<engine::NrbfEnum>(&v);
    // Checks the number before the cast: 0 and 1 pass, while a 2 from a damaged file gives
    // nullopt. A new language must be added here as well.
    if (!e || (e->value != static_cast<std::int32_t>(Languages::English) &&
               e->value != static_cast<std::int32_t>(Languages::Russian)))
        return std::nullopt;
    return static_cast<Languages>(e->value);
}

template <>
const char* TypeName<bool>() {
    return "a truth value";
}
template <>
const char* TypeName<int>() {
    return "an integer";
}
template <>
const char* TypeName<engine::DateTime>() {
    return "a date-time";
}
template <>
const char* TypeName<Languages>() {
    return "a language";
}

// Languages are shown by name, so 1 reads "Russian"; a number outside the enumeration reads
// "Unknown" instead of failing.
std::string Text(const engine::NrbfValue& v) {
    if (const auto* e = std::get_if<engine::NrbfEnum>(&v))
        return LanguageName(static_cast<Languages>(e->value));
    return engine::ToString(v);
}

const char* ReportTypeName(const engine::NrbfValue& v) {
    // Indexed by the position of the value's type in NrbfValue, so the order here must follow the
    // order of its alternatives.
    static constexpr const char* kNames[] = {"Int32", "Boolean", "DateTime", "Settings.Languages"};
    return kNames[v.index()];
}

FileRead ReadFile(const engine::DataFolder& folder, const std::string& fileName,
                  const BeforeRead& beforeRead) {
    std::vector<std::uint8_t> bytes;
    try {
        if (beforeRead) beforeRead(DatName(fileName));
        bytes = folder.Read(DatName(fileName));
    } catch (const engine::FileNotFoundError&) {
        return {};
    } catch (const engine::UnusableFile& e) {
        return {FileRead::Status::Damaged, {}, e.what()};
    } catch (const engine::StorageError& e) {
        return {FileRead::Status::Unreadable, {}, e.what()};
    } catch (const std::exception& e) {
        return {FileRead::Status::Damaged, {}, e.what()};
    }
    return DecodeFile(bytes);
}

FileRead DecodeFile(std::span<const std::uint8_t> bytes) {
    try {
        return {FileRead::Status::Read, engine::NrbfRead(bytes, ReadOptions()), {}};
    } catch (const engine::NrbfError& e) {
        return {FileRead::Status::Damaged, {}, std::string("it is not one saved value: ") + e.what()};
    }
}

}  // namespace save

const char* LanguageName(Languages l) {
    switch (l) {
        case Languages::English:
            return "English";
        case Languages::Russian:
            return "Russian";
    }
    // Reached for numbers cast to Languages without a check, as Text does.
    return "Unknown";
}
