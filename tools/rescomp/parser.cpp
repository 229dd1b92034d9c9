// The script grammar (resources/README.md describes it for script authors).
#include "tools/rescomp/formats.h"
#include "tools/rescomp/lexer.h"
#include "tools/rescomp/rescomp.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace rescomp {

namespace {

struct StringEntry {
    std::string text;
    std::string where;
};

class Parser {
public:
    explicit Parser(const std::string& path) : m_tokens(m_lexer.Run(path)) {}
    std::vector<CompiledResource> Run();

private:
    // Token access.
    const Token& Peek(std::size_t ahead = 0) const
    {
        std::size_t at = m_pos + ahead;
        return m_tokens[at < m_tokens.size() ? at : m_tokens.size() - 1];
    }
    const Token& Next()
    {
        const Token& t = Peek();
        if (t.kind != Tok::End)
            ++m_pos;
        return t;
    }
    bool IsPunct(char c, std::size_t ahead = 0) const
    {
        return Peek(ahead).kind == Tok::Punct && Peek(ahead).text[0] == c;
    }
    bool IsWord(const char* word, std::size_t ahead = 0) const
    {
        return Peek(ahead).kind == Tok::Ident && Peek(ahead).text == word;
    }
    bool Accept(char c)
    {
        if (!IsPunct(c))
            return false;
        Next();
        return true;
    }
    void Expect(char c, const char* what)
    {
        if (!Accept(c))
            Fail(Peek(), std::string("expected '") + c + "' " + what + ", found " + Describe(Peek()));
    }
    std::string ExpectString(const char* what)
    {
        if (Peek().kind != Tok::String)
            Fail(Peek(), std::string("expected ") + what + " in double quotes, found " + Describe(Peek()));
        return Next().text;
    }
    std::string Where(const Token& t) const { return m_lexer.Where(t); }
    [[noreturn]] void Fail(const Token& t, const std::string& message) const
    {
        throw CompileError(Where(t) + ": error: " + message);
    }
    static std::string Describe(const Token& t)
    {
        switch (t.kind) {
        case Tok::Ident: return "'" + t.text + "'";
        case Tok::Number: return "number " + t.text;
        case Tok::String: return "a string";
        case Tok::Punct: return "'" + t.text + "'";
        case Tok::Define: return "#define";
        case Tok::EndDirective: return "end of line";
        case Tok::End: return "end of file";
        }
        return "?";
    }

    // Expressions: numbers and #defined symbols with | & + - ~ and parentheses.
    std::int64_t Expr() { return OrExpr(); }
    std::int64_t OrExpr()
    {
        std::int64_t v = AndExpr();
        while (Accept('|'))
            v |= AndExpr();
        return v;
    }
    std::int64_t AndExpr()
    {
        std::int64_t v = AddExpr();
        while (Accept('&'))
            v &= AddExpr();
        return v;
    }
    std::int64_t AddExpr()
    {
        std::int64_t v = Unary();
        while (true) {
            if (Accept('+'))
                v += Unary();
            else if (Accept('-'))
                v -= Unary();
            else
                return v;
        }
    }
    std::int64_t Unary()
    {
        const Token& t = Next();
        // Signs and parentheses nest by recursion: bound them before the stack runs out.
        struct Nesting {
            std::size_t& depth;
            explicit Nesting(std::size_t& d) : depth(++d) {}
            ~Nesting() { --depth; }
        } nesting(m_exprDepth);
        if (m_exprDepth > kMaxExprDepth)
            Fail(t, "expression nested more than " + std::to_string(kMaxExprDepth) + " deep");
        if (t.kind == Tok::Number)
            return t.value;
        if (t.kind == Tok::Ident) {
            auto it = m_symbols.find(t.text);
            if (it == m_symbols.end())
                Fail(t, "undefined symbol '" + t.text + "'");
            return it->second.value;
        }
        if (t.kind == Tok::Punct) {
            switch (t.text[0]) {
            case '-': return -Unary();
            case '~': return ~Unary();
            case '(': {
                std::int64_t v = Expr();
                Expect(')', "to close the parenthesis");
                return v;
            }
            default: break;
            }
        }
        Fail(t, "expected a number or symbol, found " + Describe(t));
    }
    // Range-checked forms. `what` names the value in the message.
    std::int64_t Ranged(std::int64_t lo, std::int64_t hi, const char* what)
    {
        const Token& at = Peek();
        std::int64_t v = Expr();
        if (v < lo || v > hi)
            Fail(at, std::string(what) + " " + std::to_string(v) + " is out of range (" + std::to_string(lo) + " to "
                         + std::to_string(hi) + ")");
        return v;
    }
    // A value in a list of values: a number, a symbol, a negated or parenthesized value, so
    // that "1 -1" stays two values; operators need parentheses there.
    std::int64_t Item(std::int64_t lo, std::int64_t hi, const char* what)
    {
        const Token& at = Peek();
        std::int64_t v = Unary();
        if (v < lo || v > hi)
            Fail(at, std::string(what) + " " + std::to_string(v) + " is out of range (" + std::to_string(lo) + " to "
                         + std::to_string(hi) + ")");
        return v;
    }
    std::uint16_t Word(const char* what) { return static_cast<std::uint16_t>(Ranged(0, 0xFFFF, what)); }
    std::int16_t Short(const char* what) { return static_cast<std::int16_t>(Ranged(-32768, 32767, what)); }
    // Styles may be written with ~ and come out negative: keep the low 32 bits.
    std::uint32_t Dword(const char* what)
    {
        return static_cast<std::uint32_t>(Ranged(-2147483648LL, 0xFFFFFFFFLL, what) & 0xFFFFFFFF);
    }

    ResName Name(const char* what);
    void Add(ResName type, ResName name, std::vector<std::uint8_t> data, const Token& at);
    std::vector<std::uint8_t> ReadFile(const std::string& name, const Token& at);

    void Define();
    void StringTable();
    void Dialog(bool forceExtended);
    void Menu();
    std::vector<MenuNode> MenuItems(const Token& open, std::size_t depth);
    void Accelerators();
    void Toolbar();
    void Rcdata();
    void FileResource(const std::string& keyword);

    Lexer m_lexer;
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    static constexpr std::size_t kMaxExprDepth = 256;
    std::size_t m_exprDepth = 0;
    struct Symbol {
        std::int64_t value;
        std::string where;
    };
    std::map<std::string, Symbol> m_symbols;
    std::uint16_t m_language = kDefaultLanguage;
    std::vector<CompiledResource> m_resources;
    std::map<std::uint16_t, std::map<std::uint16_t, StringEntry>> m_strings; // language -> id -> text
    std::uint16_t m_nextIconId = 1;
    std::uint16_t m_nextCursorId = 1;
};

std::vector<CompiledResource> Parser::Run()
{
    while (Peek().kind != Tok::End) {
        const Token& t = Peek();
        if (t.kind == Tok::Define) {
            Define();
            continue;
        }
        if (t.kind != Tok::Ident)
            Fail(t, "expected a resource statement, found " + Describe(t));
        Next();
        const std::string& k = t.text;
        if (k == "language")
            m_language = Word("language");
        else if (k == "stringtable")
            StringTable();
        else if (k == "dialog")
            Dialog(false);
        else if (k == "dialogex")
            Dialog(true);
        else if (k == "menu")
            Menu();
        else if (k == "accelerators")
            Accelerators();
        else if (k == "toolbar")
            Toolbar();
        else if (k == "rcdata")
            Rcdata();
        else if (k == "bitmap" || k == "png" || k == "icon" || k == "cursor")
            FileResource(k);
        else
            Fail(t, "expected a resource statement, found '" + k + "'");
    }

    // String tables go out as blocks of sixteen, after the other resources.
    for (const auto& [language, texts] : m_strings) {
        std::map<std::uint16_t, std::map<std::uint16_t, std::string>> blocks;
        std::map<std::uint16_t, std::string> blockWhere;
        for (const auto& [id, entry] : texts) {
            auto block = static_cast<std::uint16_t>((id >> 4) + 1);
            blocks[block][id] = entry.text;
            blockWhere.emplace(block, entry.where);
        }
        for (const auto& [block, members] : blocks) {
            CompiledResource r;
            r.type = ResName::Ordinal(kRtString);
            r.name = ResName::Ordinal(block);
            r.language = language;
            r.data = BuildStringBlock(block, members);
            r.where = blockWhere[block];
            m_resources.push_back(std::move(r));
        }
    }
    return std::move(m_resources);
}

void Parser::Define()
{
    const Token& d = Next();
    const Token& name = Next();
    if (name.kind != Tok::Ident)
        Fail(d, "#define needs a symbol name");
    if (Peek().kind == Tok::EndDirective || Peek().kind == Tok::End)
        Fail(d, "#define " + name.text + " needs a value");
    std::int64_t value = Expr();
    if (Peek().kind != Tok::EndDirective && Peek().kind != Tok::End)
        Fail(Peek(), "unexpected " + Describe(Peek()) + " after the value of " + name.text);
    Next();
    auto it = m_symbols.find(name.text);
    if (it != m_symbols.end()) {
        if (it->second.value != value)
            Fail(name, "'" + name.text + "' redefined with another value (first defined at " + it->second.where + ")");
        return;
    }
    m_symbols[name.text] = Symbol{value, Where(name)};
}

ResName Parser::Name(const char* what)
{
    if (Peek().kind == Tok::String) {
        const Token& t = Next();
        if (t.text.empty())
            Fail(t, std::string(what) + " name must not be empty");
        return ResName::Text(t.text);
    }
    const Token& at = Peek();
    std::uint16_t id = Word(what);
    if (id == 0)
        Fail(at, std::string(what) + " id must not be 0");
    return ResName::Ordinal(id);
}

void Parser::Add(ResName type, ResName name, std::vector<std::uint8_t> data, const Token& at)
{
    auto same = [](const ResName& a, const ResName& b) {
        if (a.isText != b.isText)
            return false;
        if (!a.isText)
            return a.id == b.id;
        if (a.text.size() != b.text.size())
            return false;
        for (std::size_t i = 0; i < a.text.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(a.text[i])) != std::toupper(static_cast<unsigned char>(b.text[i])))
                return false;
        return true;
    };
    for (const CompiledResource& r : m_resources)
        if (same(r.type, type) && same(r.name, name) && r.language == m_language)
            Fail(at, "duplicate resource (the same type and name is defined at " + r.where + ")");
    CompiledResource r;
    r.type = std::move(type);
    r.name = std::move(name);
    r.language = m_language;
    r.data = std::move(data);
    r.where = Where(at);
    m_resources.push_back(std::move(r));
}

std::vector<std::uint8_t> Parser::ReadFile(const std::string& name, const Token& at)
{
    std::filesystem::path dir = std::filesystem::path(m_lexer.Files()[static_cast<std::size_t>(at.file)]).parent_path();
    std::filesystem::path path = dir / name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail(at, "cannot open '" + path.string() + "'");
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Parser::StringTable()
{
    const Token& open = Peek();
    Expect('{', "to open the string table");
    auto& texts = m_strings[m_language];
    while (!Accept('}')) {
        if (Peek().kind == Tok::End)
            Fail(open, "string table is not closed");
        const Token& at = Peek();
        std::uint16_t id = Word("string id");
        std::string text = ExpectString("the text of the string");
        while (Peek().kind == Tok::String)
            text += Next().text; // adjacent literals join, for long texts
        auto existing = texts.find(id);
        if (existing != texts.end())
            Fail(at, "string " + std::to_string(id) + " is defined twice (first at " + existing->second.where + ")");
        texts[id] = StringEntry{std::move(text), Where(at)};
    }
}

void Parser::Dialog(bool forceExtended)
{
    const Token& at = Peek();
    ResName name = Name("dialog");
    DialogTemplate d;
    d.extended = forceExtended;
    bool hasRect = false;
    const Token& open = Peek();
    Expect('{', "to open the dialog");
    while (!Accept('}')) {
        const Token& t = Next();
        if (t.kind != Tok::Ident)
            Fail(t, t.kind == Tok::End ? std::string("dialog is not closed") : "expected a dialog field, found " + Describe(t));
        const std::string& k = t.text;
        if (k == "caption") {
            d.caption = ExpectString("the caption");
        } else if (k == "rect") {
            d.x = Short("x");
            Expect(',', "between rect values");
            d.y = Short("y");
            Expect(',', "between rect values");
            d.cx = Short("width");
            Expect(',', "between rect values");
            d.cy = Short("height");
            hasRect = true;
        } else if (k == "style") {
            d.style = Dword("style");
        } else if (k == "exstyle") {
            d.exStyle = Dword("exstyle");
        } else if (k == "helpid") {
            d.helpId = Dword("help id");
            d.extended = true;
        } else if (k == "font") {
            d.hasFont = true;
            d.pointSize = Word("point size");
            Expect(',', "between the point size and the face name");
            d.faceName = ExpectString("the font face name");
            while (true) {
                if (IsWord("weight")) {
                    Next();
                    d.weight = Word("weight");
                } else if (IsWord("italic")) {
                    Next();
                    d.italic = static_cast<std::uint8_t>(Ranged(0, 1, "italic"));
                } else if (IsWord("charset")) {
                    Next();
                    d.charset = static_cast<std::uint8_t>(Ranged(0, 255, "charset"));
                } else {
                    break;
                }
                d.extended = true;
            }
        } else if (k == "menu" || k == "class") {
            SzOrOrd& field = k == "menu" ? d.menu : d.windowClass;
            if (Peek().kind == Tok::String) {
                field.kind = SzOrOrd::Text;
                field.text = Next().text;
            } else {
                field.kind = SzOrOrd::Ordinal;
                field.ordinal = Word(k == "menu" ? "menu id" : "class ordinal");
            }
        } else if (k == "control") {
            DialogControl c;
            if (Peek().kind == Tok::String) {
                c.text.kind = SzOrOrd::Text;
                c.text.text = Next().text;
            } else if (IsWord("ordinal")) {
                Next();
                c.text.kind = SzOrOrd::Ordinal;
                c.text.ordinal = Word("text ordinal");
            } else {
                Fail(Peek(), "expected the control's text in double quotes (or 'ordinal N'), found " + Describe(Peek()));
            }
            Expect(',', "after the control text");
            std::int64_t id = Ranged(-1, 0xFFFF, "control id");
            c.id = id < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(id);
            Expect(',', "after the control id");
            static const std::pair<const char*, std::uint16_t> kClasses[] = {
                {"button", 0x80}, {"edit", 0x81}, {"static", 0x82},
                {"listbox", 0x83}, {"scrollbar", 0x84}, {"combobox", 0x85},
            };
            const Token& cls = Next();
            if (cls.kind == Tok::String) {
                if (cls.text.empty())
                    Fail(cls, "control class name must not be empty");
                c.className.kind = SzOrOrd::Text;
                c.className.text = cls.text;
            } else if (cls.kind == Tok::Ident) {
                c.className.kind = SzOrOrd::Ordinal;
                bool found = false;
                for (const auto& [word, ordinal] : kClasses)
                    if (cls.text == word) {
                        c.className.ordinal = ordinal;
                        found = true;
                    }
                if (!found)
                    Fail(cls, "unknown control class '" + cls.text
                                  + "' (button, edit, static, listbox, scrollbar, combobox, or a class name in quotes)");
            } else {
                Fail(cls, "expected the control class, found " + Describe(cls));
            }
            Expect(',', "after the control class");
            c.x = Short("x");
            Expect(',', "between rect values");
            c.y = Short("y");
            Expect(',', "between rect values");
            c.cx = Short("width");
            Expect(',', "between rect values");
            c.cy = Short("height");
            c.style = 0x50000000; // child and visible unless the script says otherwise
            while (true) {
                if (IsWord("style")) {
                    Next();
                    c.style = Dword("style");
                } else if (IsWord("exstyle")) {
                    Next();
                    c.exStyle = Dword("exstyle");
                } else if (IsWord("helpid")) {
                    Next();
                    c.helpId = Dword("help id");
                    d.extended = true;
                } else {
                    break;
                }
            }
            d.controls.push_back(std::move(c));
            if (d.controls.size() > 0xFFFF)
                Fail(t, "too many controls");
        } else {
            Fail(t, "unknown dialog field '" + k + "'");
        }
    }
    if (!hasRect)
        Fail(open, "dialog needs a 'rect'");
    if ((d.style & kDsSetFont) && !d.hasFont)
        Fail(open, "dialog style asks for a font (0x40) but there is no 'font' line");
    if (!d.extended)
        for (DialogControl& c : d.controls)
            if (c.id == 0xFFFFFFFFu)
                c.id = 0xFFFF;
    Add(ResName::Ordinal(kRtDialog), std::move(name), BuildDialog(d), at);
}

// `depth` counts the popups around these items.
std::vector<MenuNode> Parser::MenuItems(const Token& open, std::size_t depth)
{
    std::vector<MenuNode> items;
    while (!Accept('}')) {
        const Token& t = Next();
        MenuNode n;
        if (t.kind == Tok::Ident && t.text == "separator") {
            n.kind = MenuNode::Separator;
        } else if (t.kind == Tok::Ident && (t.text == "item" || t.text == "popup")) {
            n.kind = t.text == "item" ? MenuNode::Item : MenuNode::Popup;
            n.text = ExpectString("the menu text");
            if (n.kind == MenuNode::Item) {
                Expect(',', "after the menu text");
                n.id = Word("command id");
            }
            static const std::pair<const char*, std::uint16_t> kFlags[] = {
                {"grayed", kMfGrayed}, {"inactive", kMfDisabled}, {"checked", kMfChecked},
                {"help", kMfHelp}, {"menubreak", kMfMenuBreak}, {"menubarbreak", kMfMenuBarBreak},
            };
            while (true) {
                std::size_t ahead = IsPunct(',') ? 1 : 0;
                bool matched = false;
                for (const auto& [word, flag] : kFlags)
                    if (IsWord(word, ahead)) {
                        n.flags |= flag;
                        matched = true;
                    }
                if (!matched)
                    break;
                m_pos += ahead + 1;
            }
            if (n.kind == MenuNode::Popup) {
                if (depth >= kMaxMenuDepth)
                    Fail(t, "popups nest more than " + std::to_string(kMaxMenuDepth) + " deep");
                const Token& sub = Peek();
                Expect('{', "to open the popup");
                n.children = MenuItems(sub, depth + 1);
                if (n.children.empty())
                    Fail(sub, "popup has no items");
            }
        } else if (t.kind == Tok::End) {
            Fail(open, "menu is not closed");
        } else {
            Fail(t, "expected 'item', 'popup' or 'separator', found " + Describe(t));
        }
        items.push_back(std::move(n));
    }
    return items;
}

void Parser::Menu()
{
    const Token& at = Peek();
    ResName name = Name("menu");
    const Token& open = Peek();
    Expect('{', "to open the menu");
    std::vector<MenuNode> items = MenuItems(open, 0);
    if (items.empty())
        Fail(open, "menu has no items");
    Add(ResName::Ordinal(kRtMenu), std::move(name), BuildMenu(items), at);
}

void Parser::Accelerators()
{
    const Token& at = Peek();
    ResName name = Name("accelerator table");
    const Token& open = Peek();
    Expect('{', "to open the accelerator table");
    std::vector<Accelerator> entries;
    static const std::pair<const char*, std::uint8_t> kFlags[] = {
        {"virtkey", 0x01}, {"noinvert", 0x02}, {"shift", 0x04}, {"control", 0x08}, {"alt", 0x10}, {"ascii", 0x00},
    };
    while (!Accept('}')) {
        if (Peek().kind == Tok::End)
            Fail(open, "accelerator table is not closed");
        const Token& keyTok = Peek();
        Accelerator a;
        std::string keyText;
        bool isText = keyTok.kind == Tok::String;
        if (isText) {
            keyText = Next().text;
            if (keyText.size() == 2 && keyText[0] == '^') {
                char c = static_cast<char>(std::toupper(static_cast<unsigned char>(keyText[1])));
                if (c < '@' || c > '_')
                    Fail(keyTok, "'^' needs a letter");
                a.key = static_cast<std::uint16_t>(c & 0x1F);
            } else if (keyText.size() == 1) {
                a.key = static_cast<unsigned char>(keyText[0]);
            } else {
                Fail(keyTok, "an accelerator key in quotes is one character, or '^' and a letter");
            }
        } else {
            a.key = Word("key");
        }
        Expect(',', "after the key");
        a.command = Word("command id");
        while (true) {
            std::size_t ahead = IsPunct(',') ? 1 : 0;
            bool matched = false;
            for (const auto& [word, flag] : kFlags)
                if (IsWord(word, ahead)) {
                    a.flags |= flag;
                    matched = true;
                }
            if (!matched)
                break;
            m_pos += ahead + 1;
        }
        bool virtKey = a.flags & 0x01;
        if (isText && keyText[0] == '^' && virtKey)
            Fail(keyTok, "'^' keys are characters; they cannot be 'virtkey'");
        if (isText && virtKey && a.key >= 'a' && a.key <= 'z')
            a.key = static_cast<std::uint16_t>(a.key - 'a' + 'A'); // virtual keys of letters are the capitals
        if (!virtKey && (a.flags & (0x04 | 0x08)))
            Fail(keyTok, "'shift' and 'control' need 'virtkey'");
        entries.push_back(a);
    }
    if (entries.empty())
        Fail(open, "accelerator table has no entries");
    Add(ResName::Ordinal(kRtAccelerator), std::move(name), BuildAccelerators(entries), at);
}

void Parser::Toolbar()
{
    const Token& at = Peek();
    ResName name = Name("toolbar");
    Expect(',', "after the toolbar id");
    std::uint16_t width = Word("button width");
    Expect(',', "between the button width and height");
    std::uint16_t height = Word("button height");
    const Token& open = Peek();
    Expect('{', "to open the toolbar");
    std::vector<std::uint16_t> ids;
    while (!Accept('}')) {
        const Token& t = Next();
        if (t.kind == Tok::Ident && t.text == "separator")
            ids.push_back(0);
        else if (t.kind == Tok::Ident && t.text == "button") {
            const Token& idTok = Peek();
            std::uint16_t id = Word("command id");
            if (id == 0)
                Fail(idTok, "a button id must not be 0 (0 is a separator)");
            ids.push_back(id);
        } else if (t.kind == Tok::End)
            Fail(open, "toolbar is not closed");
        else
            Fail(t, "expected 'button' or 'separator', found " + Describe(t));
    }
    Add(ResName::Ordinal(kRtToolbar), std::move(name), BuildToolbar(width, height, ids), at);
}

void Parser::Rcdata()
{
    const Token& at = Peek();
    ResName name = Name("raw data");
    std::vector<std::uint8_t> data;
    if (Peek().kind == Tok::String) {
        const Token& file = Next();
        data = ReadFile(file.text, file);
    } else {
        const Token& open = Peek();
        Expect('{', "to open the raw data (or a file name in quotes)");
        while (!Accept('}')) {
            if (Peek().kind == Tok::End)
                Fail(open, "raw data is not closed");
            if (Accept(','))
                continue;
            if (Peek().kind == Tok::String) {
                const std::string& s = Next().text;
                data.insert(data.end(), s.begin(), s.end());
            } else if (IsWord("word")) {
                Next();
                auto v = static_cast<std::uint32_t>(Item(-32768, 0xFFFF, "word") & 0xFFFF);
                data.push_back(static_cast<std::uint8_t>(v & 0xFF));
                data.push_back(static_cast<std::uint8_t>(v >> 8));
            } else if (IsWord("dword")) {
                Next();
                auto v = static_cast<std::uint32_t>(Item(-2147483648LL, 0xFFFFFFFFLL, "dword") & 0xFFFFFFFF);
                for (int i = 0; i < 4; ++i)
                    data.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
            } else {
                data.push_back(static_cast<std::uint8_t>(Item(-128, 255, "byte") & 0xFF));
            }
        }
    }
    Add(ResName::Ordinal(kRtRcdata), std::move(name), std::move(data), at);
}

void Parser::FileResource(const std::string& keyword)
{
    const Token& at = Peek();
    ResName name = Name(keyword.c_str());
    const Token& fileTok = Peek();
    std::string fileName = ExpectString("the file name");
    std::vector<std::uint8_t> file = ReadFile(fileName, fileTok);
    const std::string where = Where(fileTok);
    if (keyword == "bitmap") {
        Add(ResName::Ordinal(kRtBitmap), std::move(name), PackedDibFromBmp(file, where), at);
    } else if (keyword == "png") {
        static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        if (file.size() < 8 || !std::equal(kSig, kSig + 8, file.begin()))
            Fail(fileTok, "not a PNG file");
        Add(ResName::Text("PNG"), std::move(name), std::move(file), at);
    } else {
        bool cursor = keyword == "cursor";
        std::vector<std::uint8_t> group;
        std::vector<IconImage> images = SplitIconFile(file, cursor, where, group);
        std::uint16_t& nextId = cursor ? m_nextCursorId : m_nextIconId;
        for (IconImage& image : images) {
            if (nextId == 0)
                Fail(at, "too many icon images");
            std::uint16_t id = nextId++;
            group.insert(group.end(), image.groupEntry.begin(), image.groupEntry.end());
            group.push_back(static_cast<std::uint8_t>(id & 0xFF));
            group.push_back(static_cast<std::uint8_t>(id >> 8));
            Add(ResName::Ordinal(cursor ? kRtCursor : kRtIcon), ResName::Ordinal(id), std::move(image.data), at);
        }
        Add(ResName::Ordinal(cursor ? kRtGroupCursor : kRtGroupIcon), std::move(name), std::move(group), at);
    }
}

} // namespace

std::vector<CompiledResource> CompileScriptFile(const std::string& path)
{
    Parser parser(path);
    return parser.Run();
}

} // namespace rescomp
