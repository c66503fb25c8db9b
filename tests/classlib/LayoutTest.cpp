// Reading form layouts.
#include <classlib/Layout.h>
#include <classlib/SysUtils.h>

#include <fstream>
#include <string>

#include "CaseName.h"
#include "ProgramFixture.h"

namespace {

// The root object comes back by value, with its properties in file order, so the checks index them
// directly. The doubled quote in 'it''s ３' reads as one quote, and the full-width digit passes
// through unchanged, as it is text and not a number.
TEST(LayoutTest, ReadsObjectsPropertiesAndValues) {
    cl::LayoutObject root = cl::ParseLayout(R"(# a comment
object Form9: TForm9
  Caption = 'it''s ３'
  Font.Height = -12
  BorderIcons = []
  Icons = [biSystemMenu, biMinimize]
  Visible = True
  object Label1: TLabel
    Left = 48
  end
end
)");
    EXPECT_EQ(root.name, "Form9");
    EXPECT_EQ(root.className, "TForm9");
    // Five counts only the root's own properties: the Left of Label1 belongs to the child. The
    // size is asserted because the indexes below would otherwise run past the vector's end.
    ASSERT_EQ(root.properties.size(), 5u);
    EXPECT_EQ(root.properties[0].second.AsString(), "it's ３");
    EXPECT_EQ(root.properties[1].second.AsInt(), -12);
    EXPECT_TRUE(root.properties[2].second.items.empty());
    EXPECT_EQ(root.properties[3].second.items, (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
    EXPECT_TRUE(root.properties[4].second.AsBool());
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].name, "Label1");
    EXPECT_EQ(root.children[0].properties[0].second.AsInt(), 48);
}

// One text the reader must refuse; the message is compared whole, so its line number and wording
// both count.
struct BadLayoutCase {
    const char* name;
    const char* text;
    const char* message;
};
void PrintTo(const BadLayoutCase& c, std::ostream* out) {
    *out << c.name << ": \"" << c.text << "\" says \"" << c.message << "\"";
}
const BadLayoutCase kBadLayoutCases[] = {
    {"bad number", "object A: TA\n  Left = 1x\nend\n", "layout line 2: bad number '1x'"},
    {"unterminated string", "object A: TA\n  Caption = 'open\nend\n", "layout line 2: unterminated string"},
    {"no equals sign", "object A: TA\n  Left 1\nend\n", "layout line 2: 'Property = value' expected"},
    {"end missing", "object A: TA\n", "layout line 1: 'end' missing for 'A'"},
    {"no object", "Left = 1\n", "layout line 1: 'object Name: Class' expected"},
    {"text after the end", "object A: TA\nend\nend\n", "layout line 3: text after the last 'end'"},
};
class BadLayoutTest : public ::testing::TestWithParam<BadLayoutCase> {};

TEST_P(BadLayoutTest, BadLayoutsNameTheirLine) {
    const BadLayoutCase& c = GetParam();
    // Caught by hand because the message is checked as well as the type; a parse that returns
    // normally reaches the failure below it.
    try {
        cl::ParseLayout(c.text);
        ADD_FAILURE() << "accepted";
    } catch (const cl::EComponentError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}
INSTANTIATE_TEST_SUITE_P(Layouts, BadLayoutTest, ::testing::ValuesIn(kBadLayoutCases), NameOfCase());

// The text itself parses, since the reader knows nothing of which kind a property should have; the
// refusal comes only when the value is asked for as a number or a truth value.
TEST(LayoutTest, ValuesOfTheWrongKindAreRefused) {
    cl::LayoutObject root = cl::ParseLayout("object A: TA\n  X = 'text'\nend\n");
    EXPECT_THROW(root.properties[0].second.AsInt(), cl::EComponentError);
    EXPECT_THROW(root.properties[0].second.AsBool(), cl::EComponentError);
}

// Each layout is found by name and then parsed, so a broken one fails here too, and its root
// object must bear the name it was looked up by. An unknown name raises an error instead of giving
// empty text.
TEST(LayoutTest, EveryFormHasAnEmbeddedLayout) {
    for (const char* form : {"Form1", "Form2", "Form3"}) {
        SCOPED_TRACE(form);
        EXPECT_EQ(cl::ParseLayout(cl::FindLayoutResource(form)).name, form);
    }
    EXPECT_THROW(cl::FindLayoutResource("Form4"), cl::EComponentError);
}

// The build holds each distinct line once: what it gives back must be the file's text,
// every line in its place (comments and blank ones too, so that a line number in an
// error still points into the file), only without the indentation.
TEST(LayoutTest, EmbeddedLayoutsAreTheirFilesWithoutIndentation) {
    for (const char* form : {"Form1", "Form2", "Form3"}) {
        SCOPED_TRACE(form);
        std::ifstream file(std::string(PAUZARO_FORMS_DIR "/") + form + ".form", std::ios::binary);
        ASSERT_TRUE(file) << "cannot read the form's file";
        std::string expected, line;
        // getline drops the newline and the loop puts one back on each line, so the embedded text
        // must end in a newline even where the file does not.
        while (std::getline(file, line)) {
            // A line such as "  Left = 48" becomes "Left = 48", with blanks at its end kept. A
            // blank line gives npos, which substr would throw on, so it is turned into an empty
            // line explicitly.
            const std::size_t first = line.find_first_not_of(" \t");
            expected += (first == std::string::npos ? std::string() : line.substr(first)) + "\n";
        }
        EXPECT_EQ(cl::FindLayoutResource(form), expected);
    }
}

// A few controls of the program's forms, where their layout files put them: the
// reader's numbers reach the platform's windows unchanged. The other tests check what
// the program does with its controls, not where each one sits.
struct PlacementCase {
    const char* name;
    const char* form;
    const char* control;
    sim::Rect bounds;  // Left, Top, Width, Height in forms/<form>.form
};
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name << ": " << c.form << "." << c.control << " at " << c.bounds.left << "," << c.bounds.top << " "
         << c.bounds.width << "x" << c.bounds.height;
}
const PlacementCase kPlacementCases[] = {
    {"Form2 CSpinEdit1", "Form2", "CSpinEdit1", {232, 32, 57, 26}},
    {"Form3 Edit6", "Form3", "Edit6", {216, 192, 481, 24}},
    {"Form3 Button11", "Form3", "Button11", {704, 288, 25, 25}},
    {"Form3 CSpinEdit31", "Form3", "CSpinEdit31", {120, 288, 41, 26}},
};
// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test beside the one ProgramTest already has.
class LayoutPlacementTest : public ProgramTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(LayoutPlacementTest, ControlsSitWhereTheLayoutFilePutsThem) {
    const PlacementCase& c = GetParam();
    // The controls are looked up only after a successful start.
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(sim::ControlNamed(c.form, c.control).bounds, c.bounds);
}
INSTANTIATE_TEST_SUITE_P(ProgramForms, LayoutPlacementTest, ::testing::ValuesIn(kPlacementCases), NameOfCase());

}  // namespace
