#include "game/state/FileManager.h"

#include "engine/platform/Storage.h"
#include "engine/platform/Utf8.h"
#include "game/state/SaveFile.h"

namespace {

std::u16string ToUtf16(const std::string& s) {
    if (!engine::IsValidUtf8(s)) throw SaveError("a save key must be UTF-8 text");
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(len);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ToUtf8(const std::u16string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t u = s[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
        if (high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (high || low) {
            throw SaveError("the scrambled save key would hold an unpaired surrogate");
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace

char16_t FileManager::XOR(char16_t character, std::uint16_t secretKey) {
    return static_cast<char16_t>(character ^ secretKey);
}

std::string FileManager::EncodeDecrypt(const std::string& str) {
    std::u16string units = ToUtf16(str);
    for (char16_t& u : units) u = XOR(u, key);
    return ToUtf8(units);
}

void FileManager::SaveObject(const std::string& k, int obj) {
    const engine::NrbfValue value = save::ToValue(obj);
    save::Write(EncodeDecrypt(k), value);
    save::Log().Info(save::Text(value) + " has been saved in" + save::FolderPath());
}

int FileManager::LoadObject(const std::string& k) {
    const engine::NrbfValue value = save::Read(EncodeDecrypt(k), k);
    save::Log().Info("Object loaded from " + save::FolderPath());
    return save::FromValue<int>(value, k);
}

bool FileManager::Exits(const std::string& k) { return save::Exists(EncodeDecrypt(k)); }

void FileManager::DeleteAllObjects() {
    engine::DataFolder& folder = engine::Services::Current().Get<engine::Storage>().data;
    for (const std::string& name : folder.List("*.dat")) folder.Delete(name);
}

void FileManager::ResetPrefs() { save::Prefs().DeleteAll(); }
void FileManager::SetPrefs(const std::string& k, float value) { save::Prefs().SetFloat(k, value); }
float FileManager::GetFloat(const std::string& k, float defaultValue) { return save::Prefs().GetFloat(k, defaultValue); }
std::string FileManager::GetString(const std::string& k, const std::string& defaultValue) {
    return save::Prefs().GetString(k, defaultValue);
}
int FileManager::GetInt(const std::string& k, int defaultValue) { return save::Prefs().GetInt(k, defaultValue); }
