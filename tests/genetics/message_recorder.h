// Records the program's message boxes (text and caption) and answers them from a list, so
// that a test sees what the user would read without a window opening.
#pragma once

#include "ui/messages/message_functions.h"

#include <deque>
#include <string>
#include <vector>

class MessageRecorder {
public:
    MessageRecorder() { m_previous = SetPromptMessageBoxProc(&Record); Texts().clear(); Answers().clear(); }
    ~MessageRecorder() { SetPromptMessageBoxProc(m_previous); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The next box gets this answer; without one, IDOK.
    void Answer(int answer) { Answers().push_back(answer); }
    // Each box as "caption: text".
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    bool Saw(const char* part) const
    {
        for (const std::string& t : Texts())
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    static std::deque<int>& Answers()
    {
        static std::deque<int> answers;
        return answers;
    }
    static int Record(const char* text, const char* caption, UINT, UINT, UINT, UINT, const char*)
    {
        Texts().push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
        if (Answers().empty())
            return IDOK;
        const int answer = Answers().front();
        Answers().pop_front();
        return answer;
    }
    PromptMessageBoxProc m_previous = nullptr;
};
