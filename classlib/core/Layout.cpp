/*
 * Turns the text of a form layout into a tree of LayoutObject, and holds the lookups used when
 * that tree is applied. ParseLayout runs a Parser over the text in one forward pass, line by line,
 * recursing where an object is nested in another. A value gets its kind from its spelling alone;
 * the LayoutValue accessors later check that kind against what the caller wants and throw
 * EComponentError if it differs. LayoutBindings keeps the fields and event handlers that the names
 * in a layout refer to.
 */
#include "classlib/Layout.h"

#include <cctype>
#include <charconv>

#include "classlib/Classes.h"
#include "classlib/Controls.h"
#include "classlib/SysUtils.h"

namespace cl {
namespace {

// Good for one ParseRoot, since the position only moves forward. It keeps a view of the text and
// no copy, so the text must outlive the parser.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    LayoutObject ParseRoot() {
        // Text without any content gives an empty line here, which the header check refuses.
        std::string line = NextLine();
        LayoutObject root = ParseObjectHeader(line);
        ParseBody(root);
        // Blank lines and comments may still follow the last 'end', as NextLine skips them.
        if (!NextLine().empty()) Fail("text after the last 'end'");
        return root;
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw EComponentError("layout line " + std::to_string(line_) + ": " + what);
    }

    // The next line that is not empty or a comment, trimmed; empty at the end.
    std::string NextLine() {
        // The position may end one past the text: for a last line "end" without a newline, size 3,
        // it becomes 4, and this test then stops the loop.
        while (pos_ < text_.size()) {
            std::size_t end = text_.find('\n', pos_);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view raw = text_.substr(pos_, end - pos_);
            pos_ = end + 1;
            ++line_;
            // Counting '\r' as a blank lets files with CRLF line ends parse alike. A '#' starts a
            // comment only as the first visible character; further on it belongs to the value.
            std::size_t first = raw.find_first_not_of(" \t\r");
            if (first == std::string_view::npos || raw[first] == '#') continue;
            std::size_t last = raw.find_last_not_of(" \t\r");
            return std::string(raw.substr(first, last - first + 1));
        }
        return {};
    }

    LayoutObject ParseObjectHeader(const std::string& line) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The prefix is 7 characters long: in "object Button1: TButton" the colon stands at
        // 14, and the name is the 7 characters from position 7.
        if (line.rfind("object ", 0) != 0) Fail("'object Name: Class' expected");
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) Fail("':' expected after the object's name");
        LayoutObject object;
        object.name = Trim(line.substr(7, colon - 7));
        object.className = Trim(line.substr(colon + 1));
        // Taken now, because reading the body moves the line count on.
        object.line = line_;
        if (object.name.empty() || object.className.empty()) Fail("object name or class missing");
        return object;
    }

    // Reads up to and including the object's own 'end'. Properties and children may be mixed in
    // the text; each list keeps its own order, but the order between the two is not kept.
    void ParseBody(LayoutObject& object) {
        for (;;) {
            std::string line = NextLine();
            // NextLine skips blank lines, so an empty result can only mean the end of the text.
            if (line.empty()) Fail("'end' missing for '" + object.name + "'");
            if (line == "end") return;
            if (line.rfind("object ", 0) == 0) {
                LayoutObject child = ParseObjectHeader(line);
                // The nested call consumes the child's 'end', so the next 'end' seen in this loop
                // closes this object.
                ParseBody(child);
                object.children.push_back(std::move(child));
                continue;
            }
            // Only the first '=' separates, so a value may itself contain one.
            std::size_t equals = line.find('=');
            if (equals == std::string::npos) Fail("'Property = value' expected");
            std::string name = Trim(line.substr(0, equals));
            object.properties.emplace_back(name, ParseValue(Trim(line.substr(equals + 1))));
        }
    }

    // The first character decides the kind: a quote starts a string, '[' a set, a digit or '-' a
    // number, and anything else must be an identifier.
    LayoutValue ParseValue(const std::string& text) {
        LayoutValue value;
        if (text.empty()) Fail("value missing");
        if (text.front() == '\'') {
            value.kind = LayoutValue::Kind::String;
            for (std::size_t i = 1;; ++i) {
                if (i >= text.size()) Fail("unterminated string");
                if (text[i] == '\'') {
                    // A doubled quote stands for one quote: 'it''s' gives it's. A quote that is
                    // not doubled closes the string and must be the last character.
                    if (i + 1 < text.size() && text[i + 1] == '\'') {
                        value.text += '\'';
                        ++i;
                        continue;
                    }
                    if (i + 1 != text.size()) Fail("text after a string");
                    return value;
                }
                value.text += text[i];
            }
        }
        if (text.front() == '[') {
            // A lone '[' fails here, being its own last character, so the length minus 2 below
            // cannot wrap around.
            if (text.back() != ']') Fail("']' missing");
            value.kind = LayoutValue::Kind::Set;
            std::string inner = text.substr(1, text.size() - 2);
            std::size_t start = 0;
            while (start < inner.size()) {
                std::size_t comma = inner.find(',', start);
                if (comma == std::string::npos) comma = inner.size();
                std::string item = Trim(inner.substr(start, comma - start));
                // Empty items are dropped: "[a, , b]" gives a and b, and "[]" gives an empty set.
                if (!item.empty()) value.items.push_back(item);
                start = comma + 1;
            }
            return value;
        }
        if (text.front() == '-' || std::isdigit(static_cast<unsigned char>(text.front()))) {
            value.kind = LayoutValue::Kind::Integer;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value.integer);
            // The number must use up the whole text: "12a" stops at the 'a' and fails, as do a
            // lone '-' and a number too large for the field.
            if (error != std::errc() || end != text.data() + text.size()) Fail("bad number '" + text + "'");
            return value;
        }
        for (char c : text)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.')
                Fail("bad value '" + text + "'");
        value.kind = LayoutValue::Kind::Identifier;
        value.text = text;
        return value;
    }

    static std::string Trim(const std::string& s) {
        std::size_t first = s.find_first_not_of(" \t");
        if (first == std::string::npos) return {};
        return s.substr(first, s.find_last_not_of(" \t") - first + 1);
    }

    std::string_view text_;
    // Where the next unread line starts; line_ counts the lines read so far, skipped ones
    // included, so Fail names the line read last.
    std::size_t pos_ = 0;
    int line_ = 0;
};

[[noreturn]] void WrongKind(const char* wanted) {
    throw EComponentError(std::string("layout value is not ") + wanted);
}

}  // namespace

LayoutObject ParseLayout(std::string_view text) { return Parser(text).ParseRoot(); }

int LayoutValue::AsInt() const {
    if (kind != Kind::Integer) WrongKind("a number");
    return static_cast<int>(integer);
}

const std::string& LayoutValue::AsString() const {
    if (kind != Kind::String) WrongKind("a string");
    return text;
}

const std::string& LayoutValue::AsIdentifier() const {
    if (kind != Kind::Identifier) WrongKind("a name");
    return text;
}

// Takes only the bare words True and False, in exactly this case; a quoted 'True' is a string and
// is refused.
bool LayoutValue::AsBool() const {
    if (kind == Kind::Identifier && text == "True") return true;
    if (kind == Kind::Identifier && text == "False") return false;
    WrongKind("True or False");
}

// A number is taken as the colour's bits; otherwise the value must be one of the names below.
std::uint32_t LayoutValue::AsColor() const {
    if (kind == Kind::Integer) return static_cast<std::uint32_t>(integer);
    const std::string& name = AsIdentifier();
    if (name == "clYellow") return clYellow;
    if (name == "clBtnFace") return clBtnFace;
    if (name == "clWindowText") return clWindowText;
    throw EComponentError("unknown colour '" + name + "'");
}

// Adding a name again replaces the earlier binding. The field's type is known only to the assigner
// stored beside it.
LayoutBindings& LayoutBindings::AddField(const char* name, void* field, FieldAssigner assign) {
    fields_.insert_or_assign(name, BoundField{field, assign});
    return *this;
}

// The handler's type is not checked here but in the component's BindEvent, where a cast to another
// type throws std::bad_any_cast.
LayoutBindings& LayoutBindings::AddHandler(const char* name, std::any handler) {
    handlers_.insert_or_assign(name, std::move(handler));
    return *this;
}

// False both when no field has this name and when the assigner turns the component down.
bool LayoutBindings::AssignField(const std::string& name, TComponent* component) const {
    auto found = fields_.find(name);
    return found != fields_.end() && found->second.assign(component, found->second.field);
}

const std::any& LayoutBindings::FindHandler(const std::string& name) const {
    auto found = handlers_.find(name);
    if (found == handlers_.end()) throw EComponentError("no handler '" + name + "'");
    return found->second;
}

}  // namespace cl
