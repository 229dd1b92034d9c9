// Answers for the backup, restore and copier tests: the backup dialogs are driven by the
// test's steps, every message box takes the next answer, and what the boxes said is kept.
// Any other dialog (the tip of the day a started program offers) is closed with Cancel.
#pragma once

#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "shell/backup_dialogs.h"
#include "ui/messages/message_box_dlg.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace backuptest {

class BoxScript {
public:
    BoxScript()
    {
        m_oldDialog = VlSetModalDialogHook([this](CDialog* dialog) {
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog)) {
                dialog->EndDialog(Answer(box->m_strText.GetString()));
                return;
            }
            const bool ours = dynamic_cast<CBackupDlg*>(dialog) || dynamic_cast<CRestoreDlg*>(dialog) ||
                dynamic_cast<CSelectBackupDlg*>(dialog);
            if (!ours || dialogs.empty()) {
                if (ours)
                    unexpected.push_back("dialog");
                dialog->EndDialog(IDCANCEL);
                return;
            }
            auto step = std::move(dialogs.front());
            dialogs.pop_front();
            step(dialog);
        });
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            const int answer = Answer(text ? text : "");
            return answer ? answer : VlMessageBoxDefaultId(type);
        });
    }
    ~BoxScript()
    {
        VlSetModalDialogHook(std::move(m_oldDialog));
        VlSetMessageBoxHook(std::move(m_oldBox));
    }
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    // The index of the first box whose text holds the words, or -1.
    int Find(const std::string& words) const
    {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].find(words) != std::string::npos)
                return int(i);
        return -1;
    }

    std::deque<std::function<void(CDialog*)>> dialogs;
    std::deque<int> answers;
    std::vector<std::string> boxes;
    std::vector<std::string> unexpected;

private:
    // The boxes end a sentence with a full stop and a blank; the words are kept without.
    int Answer(std::string text)
    {
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, ". ") == 0)
            text.resize(text.size() - 2);
        boxes.push_back(text);
        if (answers.empty()) {
            unexpected.push_back(text);
            return IDCANCEL;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    VlModalDialogHook m_oldDialog;
    VlMessageBoxHook m_oldBox;
};

inline std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A file's last-write time as file times count it (100 ns steps).
inline long long FileTimeTicks(const std::filesystem::path& path)
{
    const auto since = std::filesystem::last_write_time(path).time_since_epoch();
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    return ns >= 0 ? ns / 100 : -((-ns + 99) / 100);
}

inline void Put(const std::filesystem::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Every file under the folder with its bytes.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().string()] = Bytes(entry.path());
    return files;
}

} // namespace backuptest
