// Element definitions: a small language that describes how a free text (an
// address, a phone number, a pasted text pedigree) is laid out as named
// elements separated by fixed texts, line by line, and the greedy matcher that
// fills the elements from a text.
//
//   "+CountryCode/#/1 Area/#/1-Num/*/1"
//
// is the literal "+", the element CountryCode (digits, at least one), the
// literal " ", the element Area, the literal "-" and the element Num (any
// characters, at least one). An element is a name, a separator character of the
// author's choice, a character code ("#" digits, "A" letters, "?" letters or
// digits, "*" anything) and optionally, each after the separator again, a
// minimum count, a maximum count (0 = no limit) and a quoted parameter that the
// matcher carries but does not use. A backslash makes the next character
// literal.
//
// Problems are answered as message texts, never thrown: the callers decide
// whether a text that does not fit is refused, tried against another definition
// or simply gives nothing.
#pragma once

#include "platform/base/cstring.h"

#include <memory>
#include <vector>

// Character classes of an element.
enum {
    ELEMENT_DIGITS = 0,
    ELEMENT_LETTERS = 1,
    ELEMENT_LETTERS_OR_DIGITS = 2,
    ELEMENT_ANY = 3,
};

// Whether the character belongs to the class; letters and digits are those of
// the ANSI code page. An unknown class holds no character.
BOOL IsElementChar(int characterClass, char ch);

// One item of a definition line: a literal (fixed text) or an element (a name).
class CElementItem {
public:
    CElementItem() { Reset(); }

    void Reset();

    // Reads one item from the front of the text and removes what it read; answers
    // an empty text, or the problem, in which case the text is left as it was.
    CString ParseFrom(CString& text);
    // Matches this item against the front of one line's remaining text and
    // removes what it took. next is the following item on the same line, which
    // decides where a greedy element has to stop; null for the last item of a
    // line.
    BOOL MatchFront(CString& text, const CElementItem* next);
    // The length check of an element's value: an empty text when it passes.
    CString CheckLength() const;

    BOOL IsElement() const { return !m_strName.IsEmpty(); }

    CString m_strLiteral;   // the fixed text of a literal; empty for an element
    int m_nClass;           // ELEMENT_DIGITS .. ELEMENT_ANY; ELEMENT_ANY for literals
    CString m_strName;      // empty for a literal
    CString m_strParameter; // carried for the component that uses the definition
    int m_nMinimum;         // 0 = no minimum
    int m_nMaximum;         // 0 = no maximum
    int m_nLine;            // the definition line, from 0
    CString m_strValue;     // what the last match gave this element
};

class CElementDefinition {
public:
    // Replaces the items by those of the definition; an empty text on success,
    // else the first problem. A malformed item leaves no items; a duplicate name
    // leaves them all.
    CString Parse(const char* definition);
    // Fills every element from the text; an empty text when the whole text
    // fitted, else the first problem. Values found before and after a problem
    // stay. With stripQuotes, the ">" marks that every line of a quoted e-mail
    // text shares are removed first, and leading lines that do not fit the first
    // definition line are skipped.
    CString Match(const char* text, BOOL stripQuotes);
    // The index of the first item from start whose name is the given one (or,
    // with prefix, begins with it), ignoring case; with negate the first that
    // does not. -1 for none.
    int FindElement(const char* name, int start, BOOL prefix, BOOL negate) const;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    const CElementItem& GetItem(int index) const { return *m_items.at(static_cast<std::size_t>(index)); }
    // The value of the item at the index; empty for an index out of range.
    CString GetValue(int index) const;
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<CElementItem>> m_items;
};

// Reads a reference that picks elements after a match: a name, optionally "!"
// before it (every item except those picked) and "*" after it (every element
// whose name begins with the name); blanks around the parts do not count. FALSE
// when no name remains.
BOOL ParseElementReference(const char* text, CString& name, BOOL& prefix, BOOL& negate);
