/*
 * Describes the host from uname, sysconf and the locale variables, and keeps the result in one
 * process-wide copy. Get and Modify work on that copy under a mutex, so a change is seen by every
 * later Get, and the host is not read again for it.
 */
#include "platform/engine/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include "base/process/Environment.h"
#include "base/process/Global.h"
#include "base/text/Format.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"ar", "Arabic"},    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},
    {"en", "English"},   {"es", "Spanish"},   {"fi", "Finnish"},    {"fr", "French"},     {"he", "Hebrew"},
    {"hu", "Hungarian"}, {"it", "Italian"},   {"id", "Indonesian"}, {"ja", "Japanese"},   {"ko", "Korean"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},     {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"zh", "Chinese"},   {"vi", "Vietnamese"}};

std::string LocaleOfEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = base::EnvironmentVariable(variable);
        if (!value) continue;
        // "de_DE.UTF-8" becomes "de_DE"; a value with neither mark is kept whole.
        std::string locale = value->substr(0, value->find_first_of(".@"));
        // Ends the search instead of trying the next variable: LC_ALL=C gives "en_US" even when
        // LANG is "de_DE".
        if (locale.empty() || locale == "C" || locale == "POSIX") break;
        return locale;
    }
    return "en_US";
}

SystemInfo ReadHost() {
    utsname system{};
    uname(&system);
    const std::string_view release = system.release;

    SystemInfo info;
    info.deviceModel = base::Format("{0} PC ({1})", system.sysname, system.machine);
    // Keeps the release up to its first "-" or "+": "1.2.3-4-generic" becomes "1.2.3".
    info.operatingSystem = base::Format("{0} {1}", system.sysname, release.substr(0, release.find_first_of("-+")));
    info.processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    // Multiplied and shifted before narrowing to int: 4,194,304 pages of 4096 bytes give 16384.
    info.systemMemoryMB = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
    info.locale = LocaleOfEnvironment();
    // Needs the locale set just above.
    info.systemLanguage = SystemInfo::LanguageOf(info.locale).value_or("Unknown");
    return info;
}

struct CurrentInfo {
    std::mutex mutex;
    SystemInfo info = ReadHost();
};

}  // namespace

// Takes both spellings, "pt_BR" and "pt-BR", by looking up only "pt". The code must be in lower
// case, as in the table.
std::optional<std::string> SystemInfo::LanguageOf(std::string_view locale) {
    for (const auto& [code, name] : kLanguages)
        if (code == locale.substr(0, locale.find_first_of("_-"))) return std::string(name);
    return std::nullopt;
}

SystemInfo SystemInfo::Get() {
    auto& current = base::Global<CurrentInfo>();
    const std::lock_guard lock(current.mutex);
    return current.info;
}

// `change` runs under the lock and must not call Get or Modify, which would lock the same mutex
// again. A new locale does not update systemLanguage by itself.
void SystemInfo::Modify(const std::function<void(SystemInfo&)>& change) {
    auto& current = base::Global<CurrentInfo>();
    const std::lock_guard lock(current.mutex);
    change(current.info);
}

}  // namespace engine
