#include "tools/rescomp/lexer.h"

#include "tools/rescomp/rescomp.h"
#include "tools/rescomp/text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rescomp {

namespace {

constexpr std::size_t kMaxIncludeDepth = 32;

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string Lexer::Where(const Token& token) const
{
    return m_files[static_cast<std::size_t>(token.file)] + ":" + std::to_string(token.line);
}

std::vector<Token> Lexer::Run(const std::string& path)
{
    m_files.clear();
    m_stack.clear();
    m_tokens.clear();
    TokenizeFile(path, -1, 0);
    Token end;
    end.kind = Tok::End;
    end.file = 0;
    end.line = m_tokens.empty() ? 1 : m_tokens.back().line;
    if (!m_tokens.empty())
        end.file = m_tokens.back().file;
    m_tokens.push_back(end);
    return std::move(m_tokens);
}

void Lexer::TokenizeFile(const std::string& path, int fromFile, int fromLine)
{
    const std::string from =
        fromFile < 0 ? std::string() : m_files[static_cast<std::size_t>(fromFile)] + ":" + std::to_string(fromLine) + ": ";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError(from + "error: cannot open '" + path + "'");
    std::error_code ec;
    std::string canonical = std::filesystem::weakly_canonical(path, ec).string();
    if (ec)
        canonical = path;
    if (std::find(m_stack.begin(), m_stack.end(), canonical) != m_stack.end())
        throw CompileError(from + "error: '" + path + "' includes itself");
    if (m_stack.size() >= kMaxIncludeDepth)
        throw CompileError(from + "error: includes nested too deeply");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string src = buffer.str();

    const int fileIndex = static_cast<int>(m_files.size());
    m_files.push_back(path);
    m_stack.push_back(canonical);
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();

    int line = 1;
    bool lineStart = true; // only blanks so far on this line
    bool inDirective = false;
    std::size_t i = 0;
    if (src.compare(0, 3, "\xEF\xBB\xBF") == 0)
        i = 3;

    auto fail = [&](const std::string& message) {
        throw CompileError(m_files[static_cast<std::size_t>(fileIndex)] + ":" + std::to_string(line) + ": error: "
                           + message);
    };
    auto push = [&](Tok kind, std::string text, std::int64_t value = 0) {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.value = value;
        t.file = fileIndex;
        t.line = line;
        m_tokens.push_back(std::move(t));
    };
    auto endLine = [&]() {
        if (inDirective)
            push(Tok::EndDirective, "");
        inDirective = false;
        ++line;
        lineStart = true;
    };

    while (i < src.size()) {
        char c = src[i];
        if (c == '\n') {
            endLine();
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            int startLine = line;
            i += 2;
            while (i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/')) {
                if (src[i] == '\n') {
                    if (inDirective)
                        push(Tok::EndDirective, ""); // a directive ends with its line, comment or not
                    inDirective = false;
                    ++line;
                }
                ++i;
            }
            if (i + 1 >= src.size()) {
                line = startLine;
                fail("unterminated comment");
            }
            i += 2;
            continue;
        }
        if (c == '#') {
            if (!lineStart)
                fail("'#' must start a line");
            ++i;
            std::size_t s = i;
            while (i < src.size() && IsIdentChar(src[i]))
                ++i;
            std::string directive = src.substr(s, i - s);
            lineStart = false;
            if (directive == "define") {
                push(Tok::Define, "define");
                inDirective = true;
                continue;
            }
            if (directive == "include") {
                while (i < src.size() && (src[i] == ' ' || src[i] == '\t'))
                    ++i;
                if (i >= src.size() || src[i] != '"')
                    fail("#include needs a file name in double quotes");
                std::size_t e = src.find_first_of("\"\n", i + 1);
                if (e == std::string::npos || src[e] != '"')
                    fail("unterminated file name in #include");
                std::string name = src.substr(i + 1, e - i - 1);
                i = e + 1;
                while (i < src.size() && (src[i] == ' ' || src[i] == '\t' || src[i] == '\r'))
                    ++i;
                if (i < src.size() && src[i] != '\n' && !(src[i] == '/' && i + 1 < src.size() && src[i + 1] == '/'))
                    fail("unexpected text after #include");
                std::filesystem::path target = dir / name;
                TokenizeFile(target.string(), fileIndex, line);
                continue;
            }
            fail("unknown directive '#" + directive + "'");
        }
        lineStart = false;
        if (c == '"') {
            std::string bytes;
            ++i;
            while (true) {
                if (i >= src.size() || src[i] == '\n')
                    fail("unterminated string");
                char d = src[i];
                if (d == '"') {
                    ++i;
                    break;
                }
                if (d == '\\') {
                    if (i + 1 >= src.size())
                        fail("unterminated string");
                    char e = src[i + 1];
                    i += 2;
                    switch (e) {
                    case 'n': bytes += '\n'; break;
                    case 't': bytes += '\t'; break;
                    case 'r': bytes += '\r'; break;
                    case '0': bytes += '\0'; break;
                    case '"': bytes += '"'; break;
                    case '\\': bytes += '\\'; break;
                    case 'x': {
                        int h = i < src.size() ? HexValue(src[i]) : -1;
                        int l = i + 1 < src.size() ? HexValue(src[i + 1]) : -1;
                        if (h < 0 || l < 0)
                            fail("\\x needs exactly two hex digits");
                        bytes += static_cast<char>(h * 16 + l);
                        i += 2;
                        break;
                    }
                    default:
                        fail(std::string("unknown escape '\\") + e + "' in string");
                    }
                    continue;
                }
                char32_t cp;
                if (!DecodeUtf8(src, i, cp))
                    fail("string is not valid UTF-8");
                unsigned char b;
                if (!UnicodeToCp1252(cp, b)) {
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
                    fail(std::string("character ") + hex + " has no Windows-1252 form");
                }
                bytes += static_cast<char>(b);
            }
            push(Tok::String, std::move(bytes));
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t s = i;
            std::uint64_t value = 0;
            bool overflow = false;
            if (c == '0' && i + 1 < src.size() && (src[i + 1] == 'x' || src[i + 1] == 'X')) {
                i += 2;
                std::size_t digits = i;
                while (i < src.size() && HexValue(src[i]) >= 0) {
                    value = value * 16 + static_cast<unsigned>(HexValue(src[i]));
                    overflow |= value > 0xFFFFFFFFull;
                    ++i;
                }
                if (i == digits)
                    fail("hex number without digits");
            } else {
                while (i < src.size() && std::isdigit(static_cast<unsigned char>(src[i]))) {
                    value = value * 10 + static_cast<unsigned>(src[i] - '0');
                    overflow |= value > 0xFFFFFFFFull;
                    ++i;
                }
            }
            while (i < src.size() && (src[i] == 'L' || src[i] == 'l' || src[i] == 'U' || src[i] == 'u'))
                ++i;
            if (i < src.size() && IsIdentChar(src[i]))
                fail("malformed number '" + src.substr(s, i - s + 1) + "'");
            if (overflow)
                fail("number '" + src.substr(s, i - s) + "' does not fit in 32 bits");
            push(Tok::Number, src.substr(s, i - s), static_cast<std::int64_t>(value));
            continue;
        }
        if (IsIdentStart(c)) {
            std::size_t s = i;
            while (i < src.size() && IsIdentChar(src[i]))
                ++i;
            push(Tok::Ident, src.substr(s, i - s));
            continue;
        }
        if (std::string("{}()|&+-~,").find(c) != std::string::npos) {
            push(Tok::Punct, std::string(1, c));
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            fail("unexpected character (byte 0x" + [&] {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
                return std::string(hex);
            }() + ")");
        fail(std::string("unexpected character '") + c + "'");
    }
    if (inDirective)
        push(Tok::EndDirective, "");
    m_stack.pop_back();
}

} // namespace rescomp
