#include "tests/support/comma_locale.h"

#include "platform/windows/app.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <langinfo.h>
#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool IsInstalledWithCommaDecimalPoint(const char* name)
{
    locale_t candidate = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    bool comma = candidate && std::strcmp(nl_langinfo_l(RADIXCHAR, candidate), ",") == 0;
    if (candidate)
        freelocale(candidate);
    return comma;
}

// Compiles a numeric locale of German conventions ("," for the decimal point, "." between
// groups of three) into folder/de_DE. Only the numeric category is defined, in plain ASCII,
// which takes localedef a few milliseconds instead of the seconds a full locale needs.
bool MakeGermanNumericLocale(const std::string& folder, std::string& why)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string source = folder + "/de_DE.src";
    {
        std::ofstream out(source);
        out << "comment_char %\nescape_char /\n"
               "LC_NUMERIC\n"
               "decimal_point \"<U002C>\"\n"
               "thousands_sep \"<U002E>\"\n"
               "grouping 3;3\n"
               "END LC_NUMERIC\n";
        if (!out) {
            why = "cannot write " + source;
            return false;
        }
    }
    const std::string target = folder + "/de_DE";
    std::vector<std::string> args = {"localedef", "-c", "-i", source, "-f", "ANSI_X3.4-1968", target};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "localedef", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        why = "localedef cannot be run here, and no German or French locale is installed";
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // localedef warns (exit status 1) about the categories left out; the file is what counts.
    if (!std::filesystem::exists(target + "/LC_NUMERIC")) {
        why = "localedef made no numeric locale, and no German or French locale is installed";
        return false;
    }
    return true;
}

} // namespace

CommaDecimalLocale::CommaDecimalLocale()
{
    if (const char* current = setlocale(LC_ALL, nullptr))
        m_savedLocale = current;
    for (SavedVariable& v : m_saved) {
        const char* value = std::getenv(v.name);
        v.set = value != nullptr;
        if (value)
            v.value = value;
    }

    std::string name;
    std::string locpath;
    for (const char* installed : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"}) {
        if (IsInstalledWithCommaDecimalPoint(installed)) {
            name = installed;
            break;
        }
    }
    if (name.empty()) {
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        std::string folder = std::string(tmp ? tmp : "/tmp") + "/locales-" + std::to_string(getpid());
        if (!MakeGermanNumericLocale(folder, m_description))
            return;
        name = "de_DE";
        locpath = folder;
    }

    // The user's environment as the engine finds it when it starts.
    if (!locpath.empty())
        setenv("LOCPATH", locpath.c_str(), 1);
    unsetenv("LC_ALL");
    setenv("LC_NUMERIC", name.c_str(), 1);
    VlEnsureGuiEngine();
    // An engine started by an earlier test of this process took the environment of then;
    // the locale is then set as the engine would have set it.
    if (std::strcmp(localeconv()->decimal_point, ",") != 0)
        setlocale(LC_NUMERIC, name.c_str());
    m_active = std::strcmp(localeconv()->decimal_point, ",") == 0;
    m_description = m_active ? name : "the C library kept \"" + std::string(localeconv()->decimal_point)
                                          + "\" as its decimal point under " + name;
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    for (const SavedVariable& v : m_saved) {
        if (v.set)
            setenv(v.name, v.value.c_str(), 1);
        else
            unsetenv(v.name);
    }
    setlocale(LC_ALL, m_savedLocale.empty() ? "C" : m_savedLocale.c_str());
}
