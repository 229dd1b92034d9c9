// Splits script files into tokens. `#include` is resolved here (the included file's
// tokens are spliced in place); `#define` becomes a Define token, the tokens of its
// value, and an EndDirective token, so the parser defines symbols in script order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

enum class Tok { Ident, Number, String, Punct, Define, EndDirective, End };

struct Token {
    Tok kind = Tok::End;
    std::string text; // identifier, punctuation character, or the literal's Windows-1252 bytes
    std::int64_t value = 0; // numbers
    int file = 0; // index into Lexer::Files()
    int line = 0;
};

class Lexer {
public:
    // Tokenizes `path` and everything it includes; throws CompileError.
    std::vector<Token> Run(const std::string& path);
    const std::vector<std::string>& Files() const { return m_files; }
    std::string Where(const Token& token) const;

private:
    void TokenizeFile(const std::string& path, int includedFromFile, int includedFromLine);
    std::vector<std::string> m_files;
    std::vector<std::string> m_stack; // canonical paths of the files being read, to catch include cycles
    std::vector<Token> m_tokens;
};

} // namespace rescomp
