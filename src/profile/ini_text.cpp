#include "profile/ini_text.h"

#include "profile/ini_encoding.h"
#include "profile/ini_value.h"

#include <algorithm>

namespace serevane::profile {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// One line: its text is [begin, end); the line end (CR LF, LF or a lone CR, as Windows reads
// them) runs up to next.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    bool hasLineEnd() const { return next != end; }
};

enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;
    std::size_t valueBegin = 0; // Key only: offset just after '=' and the blanks after it
    std::string_view value;     // Key only: trimmed value text
};

class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {
        if (text_.starts_with(byteOrderMark))
            pos_ = byteOrderMark.size();
        cr_ = text_.find('\r', pos_);
        lf_ = text_.find('\n', pos_);
    }

    bool next(Line& line) {
        if (pos_ >= text_.size())
            return false;
        line.begin = pos_;
        const std::size_t end = nextBreak();
        if (end == std::string_view::npos) {
            line.end = line.next = text_.size();
        } else {
            line.end = end;
            const bool crLf =
                text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n';
            line.next = end + (crLf ? 2 : 1);
        }
        pos_ = line.next;
        return true;
    }

    Parsed parse(const Line& line) const {
        Parsed p;
        const std::string_view content = text_.substr(line.begin, line.end - line.begin);
        std::size_t lead = 0;
        while (lead < content.size() && isBlank(content[lead]))
            ++lead;
        if (lead == content.size() || content[lead] == ';')
            return p;
        if (content[lead] == '[') {
            std::string_view rest = content.substr(lead + 1);
            rest = rest.substr(0, rest.find(']'));
            p.kind = Kind::Section;
            p.name = trimBlanks(rest);
            return p;
        }
        const std::size_t eq = content.find('=', lead);
        if (eq == std::string_view::npos)
            return p;
        std::size_t valueBegin = eq + 1;
        while (valueBegin < content.size() && isBlank(content[valueBegin]))
            ++valueBegin;
        p.kind = Kind::Key;
        p.name = trimBlanks(content.substr(lead, eq - lead));
        p.valueBegin = line.begin + valueBegin;
        p.value = trimBlanks(content.substr(valueBegin));
        return p;
    }

  private:
    // The next CR and the next LF are each looked for only once passed, so a file with few of
    // one kind is not searched to its end at every line.
    std::size_t nextBreak() {
        if (cr_ < pos_)
            cr_ = text_.find('\r', pos_);
        if (lf_ < pos_)
            lf_ = text_.find('\n', pos_);
        return std::min(cr_, lf_);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t cr_ = 0;
    std::size_t lf_ = 0;
};

std::string_view lineEndStyle(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos)
        return "\r\n";
    if (text[end] == '\n')
        return "\n";
    return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

// A line inserted at `at` ends as the file's lines do, but never in a CR that the LF after it
// would join into a CR LF, swallowing the empty line that LF ends.
std::string lineEndBefore(std::string_view text, std::size_t at) {
    std::string eol(lineEndStyle(text));
    if (eol == "\r" && at < text.size() && text[at] == '\n')
        eol += '\n';
    return eol;
}

} // namespace

std::optional<std::string_view> findStoredValue(std::string_view text, std::string_view section,
                                                std::string_view key) {
    section = trimBlanks(section);
    key = trimBlanks(key);
    Lines lines(text);
    Line line;
    bool inSection = false;
    while (lines.next(line)) {
        const Parsed p = lines.parse(line);
        if (p.kind == Kind::Section) {
            if (inSection)
                return std::nullopt; // only the first section of that name counts
            inSection = sameName(p.name, section);
        } else if (p.kind == Kind::Key && inSection && sameName(p.name, key)) {
            return p.value;
        }
    }
    return std::nullopt;
}

std::optional<std::string> readValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
    const auto stored = findStoredValue(text, section, key);
    if (!stored)
        return std::nullopt;
    return valueAsUtf8(decodeLines(*stored));
}

std::optional<std::string> checkNames(std::string_view section, std::string_view key) {
    section = trimBlanks(section);
    key = trimBlanks(key);
    if (section.find_first_of("\r\n") != std::string_view::npos)
        return "the section name holds a line break";
    if (section.find(']') != std::string_view::npos)
        return "the section name holds \"]\"";
    if (key.empty())
        return "the key name is empty";
    if (key.find_first_of("\r\n") != std::string_view::npos)
        return "the key name holds a line break";
    if (key.find('=') != std::string_view::npos)
        return "the key name holds \"=\"";
    if (key.front() == '[' || key.front() == ';')
        return "the key name begins with \"[\" or \";\"";
    return std::nullopt;
}

IniEdit editForValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view stored) {
    section = trimBlanks(section);
    key = trimBlanks(key);
    const std::string_view eol = lineEndStyle(text);
    const std::string keyLine = std::string(key) + '=' + std::string(stored);

    Lines lines(text);
    Line line;
    bool inSection = false;
    std::optional<Line> insertAfter; // last key line of the section, or its header
    while (lines.next(line)) {
        const Parsed p = lines.parse(line);
        if (p.kind == Kind::Section) {
            if (inSection)
                break;
            if (sameName(p.name, section)) {
                inSection = true;
                insertAfter = line;
            }
        } else if (p.kind == Kind::Key && inSection) {
            if (sameName(p.name, key))
                return {p.valueBegin, line.end - p.valueBegin, std::string(stored)};
            insertAfter = line;
        }
    }

    if (insertAfter) {
        if (insertAfter->hasLineEnd())
            return {insertAfter->next, 0, keyLine + lineEndBefore(text, insertAfter->next)};
        return {insertAfter->next, 0, std::string(eol) + keyLine};
    }

    std::string added;
    const bool onlyMark = text == byteOrderMark;
    if (!text.empty() && !onlyMark && text.back() != '\n' && text.back() != '\r')
        added += eol;
    added += '[';
    added += section;
    added += ']';
    added += eol;
    added += keyLine;
    added += eol;
    return {text.size(), 0, std::move(added)};
}

void applyEdit(std::string& text, const IniEdit& edit) {
    text.replace(edit.offset, edit.length, edit.replacement);
}

} // namespace serevane::profile
