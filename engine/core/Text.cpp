/*
 * Turns UTF-8 text into positioned glyphs for a box, with wrapping, alignment, truncation and an
 * optional search for the largest font size that fits. Layout is the cached entry point: it
 * compares the current inputs with the stored key and, when they differ, runs LayoutAt for one
 * size or several. LayoutAt decodes the text, has BreakLines split it, then places each glyph by
 * summing advances. The preferred sizes use the same decoder and line breaker with wrapping off,
 * and bypass the cache.
 */
#include <algorithm>
#include <cmath>

#include "platform/ui.h"

// Malformed input never fails: a bad lead byte, a cut-off sequence or a wrong continuation byte
// gives U+FFFD and moves on by one byte. So C0 80, an overlong zero, gives two of them.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // Counts the continuation bytes from the lead byte's high bits; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= n + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1, C3 & 1F gives 3, and
        // (3 << 6) | 29 gives U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + static_cast<std::size_t>(k)] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are malformed too.
        static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kLeast[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Nothing is invalidated here; the next Layout call notices the new text by comparing it with its
// key.
void Text::SetText(std::string text) { text_ = std::move(text); }

Font& Text::fontOrDefault() const { return font ? *font : *Font::Default(); }

namespace {

struct Line {
    std::u32string chars;
    float width = 0;
};

float Width(const Font& font, const std::u32string& s, float size) {
    float w = 0;
    for (char32_t c : s) w += font.Advance(c, size);
    return w;
}

// Chinese and Japanese run words together without spaces; a line may break
// between any two of their characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Greedy word wrap: breaks at spaces, and inside a word only when the word
// alone is wider than the line. `brokenWord` tells whether a break fell
// inside a word (between two letters of a script that spaces its words).
std::vector<Line> BreakLines(const Font& font, const std::u32string& text, float size, float maxWidth, bool wrap,
                             bool* brokenWord = nullptr) {
    std::vector<Line> lines;
    std::u32string paragraph;
    auto flushParagraph = [&] {
        if (!wrap) {
            lines.push_back({paragraph, Width(font, paragraph, size)});
            return;
        }
        Line line;
        std::size_t i = 0;
        // The <= lets an empty paragraph make one pass, so a blank line still yields a Line.
        while (i <= paragraph.size()) {
            std::size_t end = paragraph.find(U' ', i);
            if (end == std::u32string::npos) end = paragraph.size();
            std::u32string word = paragraph.substr(i, end - i);
            float ww = Width(font, word, size);
            // No space is added at the start of a line, so leading spaces vanish, while repeated
            // spaces between words on one line are kept.
            float space = line.chars.empty() ? 0 : font.Advance(U' ', size);
            if (!line.chars.empty() && line.width + space + ww > maxWidth + 0.01f) {
                lines.push_back(line);
                line = Line{};
                space = 0;
            }
            // Reached only with a fresh line, so an overlong word never uses the room left on the
            // line before. With a width of 10 and advances of 1, "ab cdefghijklmnop" becomes "ab",
            // "cdefghijkl", "mnop".
            if (line.chars.empty() && ww > maxWidth + 0.01f) {
                for (char32_t c : word) {
                    float cw = font.Advance(c, size);
                    // The first character is accepted even when it is wider than the line;
                    // otherwise empty lines would be pushed.
                    if (!line.chars.empty() && line.width + cw > maxWidth + 0.01f) {
                        if (brokenWord && !BreaksAnywhere(line.chars.back()) && !BreaksAnywhere(c))
                            *brokenWord = true;
                        lines.push_back(line);
                        line = Line{};
                    }
                    line.chars.push_back(c);
                    line.width += cw;
                }
            } else {
                if (space > 0) line.chars.push_back(U' ');
                line.chars += word;
                line.width += space + ww;
            }
            i = end + 1;
        }
        // The last piece of a split word is still in `line`, so following words can join it.
        lines.push_back(line);
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flushParagraph();
            paragraph.clear();
        } else if (c != U'\r') {
            paragraph.push_back(c);
        }
    }
    // Text after the last newline counts as a paragraph even when empty: "" gives one line and
    // "a\n" gives two.
    flushParagraph();
    return lines;
}

}  // namespace

TextLayout Text::LayoutAt(int size, Vector2 box) const {
    const Font& f = fontOrDefault();
    float s = static_cast<float>(size);
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    TextLayout out;
    std::vector<Line> lines = BreakLines(f, DecodeUtf8(text_), s, box.x, wrap, &out.brokenWord);
    float lineHeight = f.LineHeight(s) * lineSpacing;
    out.fontSize = size;
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    float height = lineHeight * static_cast<float>(lines.size());
    // A word cut in two does not fit: best fit shrinks the text first, and
    // breaks a word only at its smallest size.
    out.fits = height <= box.y + 0.01f && widest <= box.x + 0.01f && !out.brokenWord;
    // Lines that take no height (size or spacing 0) all fit.
    if (verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0) {
        // Only whole lines that fit are shown (at least the first one).
        float room = std::floor(std::max(0.0f, box.y + 0.01f) / lineHeight);
        // The cast runs only when room is below the line count, so a huge box height is never
        // converted to an integer.
        if (static_cast<float>(lines.size()) > room)
            lines.resize(std::max<std::size_t>(1, static_cast<std::size_t>(room)));
        height = lineHeight * static_cast<float>(lines.size());
    }
    out.lineCount = static_cast<int>(lines.size());
    out.extent = {widest, height};
    int a = static_cast<int>(alignment);
    int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // y grows upwards from the bottom of the box. For a box 100 high and text 40 high, top is 100,
    // 70 or 40 for upper, middle and lower.
    float top = row == 0 ? box.y : row == 1 ? box.y - (box.y - height) * 0.5f : height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float x = column == 0 ? 0 : column == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
        float baseline = top - f.Ascent(s) - lineHeight * static_cast<float>(i);
        for (char32_t c : line.chars) {
            out.glyphs.push_back({c, {x, baseline}});
            x += f.Advance(c, s);
        }
    }
    return out;
}

// Whatever LayoutAt or the size search reads must be compared here and stored by Layout, or a
// change to it would keep returning the old layout. Fonts are told apart by name only.
bool Text::SameInputs(Vector2 size) const {
    const LayoutInputs& k = cacheKey_;
    return k.text == text_ && k.fontSize == fontSize && k.bestFit == resizeTextForBestFit &&
           k.minSize == resizeTextMinSize && k.maxSize == resizeTextMaxSize && k.alignment == alignment &&
           k.lineSpacing == lineSpacing && k.horizontal == horizontalOverflow && k.vertical == verticalOverflow &&
           k.width == size.x && k.height == size.y && k.fontName == fontOrDefault().name;
}

const TextLayout& Text::Layout(Vector2 size) const {
    // The count check keeps an untouched key from matching before anything has been laid out.
    if (layoutCount_ > 0 && SameInputs(size)) return layout_;
    cacheKey_ = {text_, fontOrDefault().name, fontSize, resizeTextMinSize, resizeTextMaxSize, resizeTextForBestFit,
                 alignment, lineSpacing, size.x, size.y, horizontalOverflow, verticalOverflow};
    ++layoutCount_;
    ++version_;
    if (!resizeTextForBestFit) {
        layout_ = LayoutAt(fontSize, size);
        return layout_;
    }
    // Swapped limits collapse to the smaller one: min 20 and max 10 give lo = hi = 10.
    int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    int hi = std::max(lo, resizeTextMaxSize);
    // The largest size that fits; fitting is monotonic in the size, so bisect.
    if (LayoutAt(hi, size).fits) {
        layout_ = LayoutAt(hi, size);
        return layout_;
    }
    // hi is always a size that failed. From 10 to 40, with 23 the largest that fits, mid runs 25,
    // 17, 21, 23, 24 and lo ends at 23. The starting lo is not tested, so it is used even if it
    // does not fit.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if (LayoutAt(mid, size).fits)
            lo = mid;
        else
            hi = mid;
    }
    layout_ = LayoutAt(lo, size);
    return layout_;
}

// Measured at fontSize even when best fit is on; only newlines split lines, so the 0 width is
// ignored.
float Text::preferredWidth() const {
    const Font& f = fontOrDefault();
    float widest = 0;
    for (const Line& l : BreakLines(f, DecodeUtf8(text_), static_cast<float>(fontSize), 0, false))
        widest = std::max(widest, l.width);
    return widest;
}

float Text::preferredHeight() const {
    const Font& f = fontOrDefault();
    auto lines = BreakLines(f, DecodeUtf8(text_), static_cast<float>(fontSize), 0, false);
    return f.LineHeight(static_cast<float>(fontSize)) * lineSpacing * static_cast<float>(lines.size());
}
