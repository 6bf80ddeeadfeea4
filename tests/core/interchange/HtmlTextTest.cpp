/*
 * Checks the HTML helpers: HtmlToText against a table of markup and the plain text expected from
 * it, ImageSources for the src values of img tags in order, and TextToHtml escaping with a round
 * trip back through HtmlToText.
 */
#include <gtest/gtest.h>

#include "core/interchange/HtmlText.h"

namespace kvalitor {
namespace {

// The table expects numeric references to zero, surrogates, values out of range or U+FFFE to
// become U+FFFD, and control characters other than tab to be dropped.
TEST(HtmlText, ReducesMarkupToTextWithLineBreaks) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>One</p><p>Two</p>", "One\nTwo"},
        {"a<br>b<BR/>c", "a\nb\nc"},
        {"  many\n  spaces\tand <b>bold</b>  ", "many spaces and bold"},
        {"&lt;tag&gt; &amp; &quot;q&quot; &#1046; &#x416; &euro; &unknown; & alone",
         "<tag> & \"q\" Ж Ж € &unknown; & alone"},
        {"<script>alert('x')</script>kept<style>p{}</style>", "kept"},
        {"<!-- note -->x", "x"},
        {"<p></p><p></p><p>after</p><p></p>", "after"},
        {"<ul><li>one</li><li>two</li></ul>", "one\ntwo"},
        {"unclosed <b", "unclosed"},
        {"&#0; &#xD800; &#99999999; &#xFFFE;", "\uFFFD \uFFFD \uFFFD \uFFFD"},
        {"bell&#7;tab&#9;end", "belltab\tend"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(HtmlToText(c.html), c.text);
    }
}

TEST(HtmlText, FindsImageSourcesAndEscapesText) {
    EXPECT_EQ(
        ImageSources(R"(<IMG alt="x" src="@@PLUGINFILE@@/a%20b.png"><img src='c&amp;d.jpg'>)"),
        (std::vector<std::string>{"@@PLUGINFILE@@/a%20b.png", "c&d.jpg"}));
    EXPECT_EQ(TextToHtml("a < b & \"c\"\nd"), "a &lt; b &amp; &quot;c&quot;<br>d");
    // The round trip holds because TextToHtml writes the newline as <br> and escapes <, & and the
    // quote, which HtmlToText reads back.
    EXPECT_EQ(HtmlToText(TextToHtml("a < b & \"c\"\nd")), "a < b & \"c\"\nd");
}

} // namespace
} // namespace kvalitor
