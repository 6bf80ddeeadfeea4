/*
 * Text helpers for HTML and XML. HtmlToText turns tags into line breaks and spaces, then decodes
 * entities through DecodeEntities, whose DecodeEntityAt writes each character with AppendUtf8.
 * ImageSources collects the src values of img tags. XmlEscape and TextToHtml go the other way and
 * escape plain text for markup. Lower and TagName make tag names match without regard to case, for
 * ASCII letters only.
 */
#include "core/interchange/HtmlText.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/interchange/InputText.h"

namespace kvalitor {

namespace {

void AppendUtf8(std::uint32_t cp, std::string& out) {
    // Control characters other than line breaks and tabs have no place in a question's text
    // (and could not be written to XML again).
    if (cp != 0 && cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r')
        return;
    // NUL, values past U+10FFFF, surrogates and the noncharacters U+FFFE and U+FFFF all become
    // U+FFFD.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
        cp = 0xFFFD;
    // UTF-8 in one to four bytes: 0xE9 gives C3 A9 and 0x20AC gives E2 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Names must match exactly, case included; any other named entity stays as text.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 32> NamedEntities = {{
    {"amp", '&'},       {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},     {"ndash", 0x2013}, {"mdash", 0x2014}, {"laquo", 0xAB},   {"raquo", 0xBB},
    {"hellip", 0x2026}, {"copy", 0xA9},    {"reg", 0xAE},     {"deg", 0xB0},     {"plusmn", 0xB1},
    {"times", 0xD7},    {"divide", 0xF7},  {"euro", 0x20AC},  {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"middot", 0xB7},  {"bull", 0x2022},
    {"le", 0x2264},     {"ge", 0x2265},    {"ne", 0x2260},    {"sup2", 0xB2},    {"frac12", 0xBD},
    {"shy", 0xAD},      {"sect", 0xA7},
}};

// The entity at `text[at]` ('&'): its characters appended to `out` and its length returned,
// or 0 when it is none.
std::size_t DecodeEntityAt(std::string_view text, std::size_t at, std::string& out) {
    const std::size_t end = text.find(';', at + 1);
    // The ';' must lie at most 12 characters after the '&' and the name must not be empty, so a
    // lone '&' or "&;" is kept as it is.
    if (end == std::string_view::npos || end - at > 12 || end == at + 1)
        return 0;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    if (name[0] == '#') {
        std::uint32_t cp = 0;
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return 0;
        for (const char c : digits) {
            int v = -1;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            if (v < 0)
                return 0;
            // Values past U+10FFFF are pinned to 0x110000 so that a long digit string cannot wrap
            // the 32-bit value; AppendUtf8 then writes U+FFFD.
            cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
            if (cp > 0x10FFFF)
                cp = 0x110000;
        }
        // The entity is consumed even when AppendUtf8 drops its character, as with "&#1;".
        AppendUtf8(cp, out);
        // The length counts both '&' and ';': "&amp;" at 0 has its ';' at 4 and returns 5.
        return end - at + 1;
    }
    for (const auto& [entity, cp] : NamedEntities) {
        if (entity == name) {
            AppendUtf8(cp, out);
            return end - at + 1;
        }
    }
    return 0;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The tag's name in lower case, without '/' or attributes.
std::string TagName(std::string_view tag) {
    // For example, "/P class=x" gives "p" and "br/" gives "br".
    std::size_t i = 0;
    if (i < tag.size() && tag[i] == '/')
        ++i;
    std::size_t end = i;
    while (end < tag.size() && tag[end] != ' ' && tag[end] != '\t' && tag[end] != '\n' &&
           tag[end] != '/' && tag[end] != '>')
        ++end;
    return Lower(tag.substr(i, end - i));
}

// Tags that end a line in the text, whether opening or closing.
bool EndsBlock(const std::string& name) {
    static constexpr std::string_view blocks[] = {"p",  "div", "li",    "tr",         "h1",
                                                  "h2", "h3",  "h4",    "h5",         "h6",
                                                  "ul", "ol",  "table", "blockquote", "pre"};
    for (const std::string_view b : blocks)
        if (name == b)
            return true;
    return false;
}

} // namespace

std::string DecodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (const std::size_t used = DecodeEntityAt(text, i, out)) {
                // used - 1, because the loop's own ++i adds the last one.
                i += used - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string HtmlToText(std::string_view html) {
    // First the markup: tags out, line breaks in, white space folded.
    const std::string lowerHtml = Lower(html);
    std::string flat;
    bool space = false;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') {
            if (html.substr(i, 4) == "<!--") {
                const std::size_t end = html.find("-->", i + 4);
                // An unclosed comment drops the rest of the text. Otherwise i lands on the '>' of
                // "-->" and the loop steps past it.
                i = end == std::string_view::npos ? html.size() : end + 2;
                continue;
            }
            const std::size_t end = html.find('>', i + 1);
            // A '<' with no '>' after it ends the text there.
            if (end == std::string_view::npos)
                break;
            const std::string_view tag = html.substr(i + 1, end - i - 1);
            const std::string name = TagName(tag);
            i = end;
            if ((name == "script" || name == "style") && !tag.starts_with('/')) {
                const std::size_t close = lowerHtml.find("</" + name, i);
                // The content is skipped: i stops just before the closing tag's '<', so the next
                // pass reads that tag, which adds nothing. With no closing tag, the rest is
                // dropped.
                i = close == std::string::npos ? html.size() : close - 1;
                continue;
            }
            // Other tags vanish without a space, so "a<b>b</b>c" gives "abc"; closing cells add a
            // space between neighbouring cells.
            if (name == "br" || EndsBlock(name)) {
                flat += '\n';
                space = false;
            } else if (name == "td" || name == "th") {
                if (tag.starts_with('/'))
                    space = true;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            space = true;
            continue;
        }
        // Runs of white space become one space, never at the start of a line, and a pending space
        // is dropped when a line break comes first.
        if (space && !flat.empty() && flat.back() != '\n')
            flat += ' ';
        space = false;
        flat += c;
    }
    // Entities are decoded only after the tags are gone, so "&lt;b&gt;" stays as the text "<b>".
    const std::string decoded = DecodeEntities(flat);
    // Then the lines: no-break spaces count as spaces at the ends, at most one empty line in a
    // row, none at either end.
    std::string out;
    int emptyRun = 0;
    for (const std::string_view line : SplitLines(decoded)) {
        std::string_view t = TrimSpace(line);
        while (t.starts_with("\xC2\xA0"))
            t = TrimSpace(t.substr(2));
        while (t.ends_with("\xC2\xA0"))
            t = TrimSpace(t.substr(0, t.size() - 2));
        if (t.empty()) {
            ++emptyRun;
            continue;
        }
        if (!out.empty())
            out += emptyRun > 1 ? "\n\n" : "\n";
        emptyRun = 0;
        out += t;
    }
    return out;
}

std::vector<std::string> ImageSources(std::string_view html) {
    std::vector<std::string> sources;
    const std::string lower = Lower(html);
    std::size_t at = 0;
    while ((at = lower.find("<img", at)) != std::string::npos) {
        const std::size_t end = lower.find('>', at);
        if (end == std::string::npos)
            break;
        const std::size_t src = lower.find("src=", at);
        // "src=" must come before the tag's '>' with at least one character after it, written with
        // nothing around the '='.
        if (src != std::string::npos && src < end && src + 4 < end) {
            const char quote = html[src + 4];
            std::size_t start = src + 4;
            std::size_t stop = std::string::npos;
            // A quoted value runs to the matching quote, and an unquoted one to white space, '/'
            // or '>'. A value that runs past the tag's '>' is left out.
            if (quote == '"' || quote == '\'') {
                ++start;
                stop = html.find(quote, start);
            } else {
                stop = lower.find_first_of(" \t\n/>", start);
            }
            if (stop != std::string::npos && stop <= end)
                sources.push_back(DecodeEntities(html.substr(start, stop - start)));
        }
        // The next search starts at this tag's '>'.
        at = end;
    }
    return sources;
}

std::string XmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Other control characters below 0x20 are dropped, since XML cannot hold them.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
    return out;
}

std::string TextToHtml(std::string_view text) {
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        out += XmlEscape(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return out;
        // Each line break becomes "<br>": "a\nb" gives "a<br>b", and a trailing break gives a
        // trailing "<br>".
        out += "<br>";
        start = end + 1;
    }
}

} // namespace kvalitor
