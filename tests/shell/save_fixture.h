// A private folder to save databases in, the messages the save shows, and the
// few file questions the save tests ask.
#pragma once

#include "core/process/services.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/files/safe_files.h"
#include "shell/file_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace savetest {

inline std::vector<std::string>& Shown()
{
    static std::vector<std::string> shown;
    return shown;
}

inline int RecordErrorBox(const char*, UINT, const char* format, va_list args)
{
    Shown().push_back(vl::services::MakeMessageText(format, args).GetString());
    return 1; // OK
}

inline int RecordAppMessage(const char* text, const char*, UINT, UINT, int, int, const char*)
{
    Shown().push_back(text ? text : "");
    return 1; // OK
}

// The whole content of a file, or nothing when it cannot be read.
inline std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void PutFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// What a save writes: the bytes of content through the archive.
inline auto Writes(const std::string& content)
{
    return [content](CArchive& ar) { ar.Write(content.data(), static_cast<UINT>(content.size())); };
}

class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* root = std::getenv("VELLORY_TEST_TMP");
        m_folder = VlMakePrivateFolder(root ? root : "/tmp", "save-").GetString();
        ASSERT_FALSE(m_folder.empty());
        Shown().clear();
        vl::services::MessageHooks hooks{};
        hooks.errorBox = RecordErrorBox;
        hooks.showAppMessage = RecordAppMessage;
        m_oldHooks = vl::services::SetMessageHooks(hooks);
    }
    void TearDown() override
    {
        vl::services::SetMessageHooks(m_oldHooks);
        std::error_code ec;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_folder, ec);
    }

    std::string Path(const std::string& name) const { return m_folder + "/" + name; }

    // The names in the folder, sorted.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string m_folder;
    vl::services::MessageHooks m_oldHooks{};
};

} // namespace savetest
