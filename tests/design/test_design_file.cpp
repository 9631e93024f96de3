// Designs as text and files: a round trip keeps every published property, a bad text is refused
// with its place and leaves nothing behind, a failed save leaves the previous file whole.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "design/untDesignFile.h"
#include "platform/rtl/db.h"
#include "platform/ui/stdctrls.h"
#include "tests/design/design_fixtures.h"
#include "tests/support/gui.h"

namespace zedra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A control whose class is not in the class registry.
class TUnregisteredBox : public TPanel {
  ZEDRA_CLASS(TUnregisteredBox, TPanel)
  using TPanel::TPanel;
};
ZEDRA_REGISTER_CLASS(TUnregisteredBox, "test_design_file")

std::string ReadFile(const std::filesystem::path& Path) {
  // Binary mode keeps the bytes as they are on disk, so contents can be compared exactly. A file
  // that cannot be opened reads as an empty string.
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The component of that name in a component's JSON, at any depth; null when there is none.
nlohmann::json ComponentNamed(const nlohmann::json& Component, const std::string& Name) {
  // The argument is const, so the key "name" must exist: nlohmann's const operator[] does not
  // handle a missing key.
  if (Component["name"] == Name) return Component;
  // A component without children has no such field, and the empty default ends the search there.
  // The search goes depth first and the first match wins.
  for (const nlohmann::json& child : Component.value("children", nlohmann::json::array())) {
    nlohmann::json found = ComponentNamed(child, Name);
    if (!found.is_null()) return found;
  }
  return nullptr;
}

// Every test has a fresh sample design and a temporary folder of its own, so a list of the
// folder's entries shows exactly what the test and the save left there.
class DesignFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSampleClasses();
    Design = MakeSampleDesign();
  }

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    // The order of a directory iterator is unspecified, so comparing the whole list is reliable
    // only while a single name is expected, as in the tests here.
    for (const auto& entry : std::filesystem::directory_iterator(Folder)) names.push_back(entry.path().filename().string());
    return names;
  }

  std::unique_ptr<TPanel> Design;
  TTempFolder Temp;
  // Initialised from Temp, so it has to stay declared after it: members are built in the order of
  // their declaration.
  const std::filesystem::path Folder{Temp.Path()};
};

TEST_F(DesignFileTest, RoundTripKeepsEveryPublishedPropertyOfEveryComponent) {
  const auto before = DesignProperties(Design.get());
  // The text is the only link between the two designs, so a property that the writer drops or the
  // reader ignores shows up as a difference between the maps.
  std::unique_ptr<TComponent> opened = DesignFromText(DesignToText(Design.get()), TPanel::StaticClass());
  EXPECT_EQ(DesignProperties(opened.get()), before);
  // A component that gave no entry to the map would be missed by the comparison above, and only
  // the count would tell.
  EXPECT_EQ(opened->ComponentCount(), Design->ComponentCount());
}

TEST_F(DesignFileTest, FileRoundTripKeepsEveryPublishedProperty) {
  const std::string file = (Folder / "card.json").string();
  SaveDesignToFile(Design.get(), file);
  std::unique_ptr<TComponent> opened = LoadDesignFromFile(file, TPanel::StaticClass());
  EXPECT_EQ(DesignProperties(opened.get()), DesignProperties(Design.get()));
  // The list would show a second name if saving had left a helper file beside the target.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"card.json"}) << "no temporary file stays";
}

TEST_F(DesignFileTest, TextHoldsOnlyWhatDiffersFromAFreshInstance) {
  const std::string text = DesignToText(Design.get());
  EXPECT_THAT(text, HasSubstr("\"format\": \"zedra-design\""));
  EXPECT_THAT(text, HasSubstr("\"version\": 1"));
  EXPECT_THAT(text, HasSubstr("\"Caption\": \"&OK\""));
  EXPECT_THAT(text, HasSubstr("\"PopupMenu\": \"pmEdit\""));
  EXPECT_THAT(text, HasSubstr("\"DataSet\": \"tblCustomers\""));
  EXPECT_THAT(text, HasSubstr("\"Style\": \"[fsBold]\""));
  EXPECT_THAT(text, HasSubstr("\"format\": \"bmp\""));
  const nlohmann::json panels = ComponentNamed(nlohmann::json::parse(text)["root"], "sbrCard")["properties"]["Panels"];
  // Comparing parsed JSON ignores spacing and the order of keys. The first panel keeps only its
  // Text because its other values equal those of a fresh panel, while the second also differs in
  // alignment and width. The width is the string "120", not a number.
  EXPECT_EQ(panels, nlohmann::json::parse(R"([{"Text": "Active customer"}, {"Alignment": "taCenter", "Text": "London", "Width": "120"}])"));
  // Visible and Enabled are true on a fresh control too, and events are never written.
  EXPECT_THAT(text, ::testing::Not(HasSubstr("\"Visible\"")));
  EXPECT_THAT(text, ::testing::Not(HasSubstr("\"OnClick\"")));
  // The label takes its font from the banner, so neither its font nor ParentFont is written.
  const nlohmann::json label = ComponentNamed(nlohmann::json::parse(text)["root"], "lblTitle");
  EXPECT_FALSE(label["properties"].contains("Font"));
  EXPECT_FALSE(label["properties"].contains("ParentFont"));
}

// One damaged text and the start of the message it must give. Case becomes part of the test's
// name, so it has to be unique and made of letters and digits, as GoogleTest demands.
struct TBadText {
  const char* Case;
  std::string Text;
  std::string Message;
};

// Version is pasted in as raw JSON and not passed as an integer, so a case can hold "-3" or a
// number too large for a signed 64-bit type.
std::string Document(const std::string& Root, const std::string& Version = "1") {
  return R"({"format": "zedra-design", "version": )" + Version + R"(, "root": )" + Root + "}";
}

// Children is the inside of the JSON array: empty for none, or objects separated by commas. The
// first one is therefore found at /root/children/0 in the messages.
std::string PanelWith(const std::string& Children) {
  return R"({"class": "TPanel", "name": "Form1", "properties": {"Width": "300"}, "children": [)" + Children + "]}";
}

// Only the classes are registered, since these cases read a text and need no sample design.
class BadTextTest : public ::testing::TestWithParam<TBadText> {
 protected:
  void SetUp() override { RegisterSampleClasses(); }
};

TEST_P(BadTextTest, IsRefusedWithItsPlaceAndLeavesNothing) {
  const TBadText& bad = GetParam();
  try {
    DesignFromText(bad.Text, TPanel::StaticClass());
    // Reached only when the bad text was accepted. FAIL returns from the test and does not throw,
    // so the handler below never sees it.
    FAIL() << "opened " << bad.Text;
  } catch (const EDesignError& e) {
    // Only the start is compared, because some messages go on with a reason that the refusing
    // property or the picture reader supplies.
    EXPECT_THAT(e.Message(), StartsWith(bad.Message));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadTextTest, ::testing::Values(
    TBadText{"Damaged", "{\"format\": \"zedra-design\",\n \"version\": 1,\n \"root\": {\"class\" 1}}",
             "The design text is damaged: parse error at line 3, column 19: syntax error"},
    TBadText{"NoDesign", R"({"format": "zedra-picture", "version": 1})", "The text is no \"zedra-design\" at /format"},
    TBadText{"NewerVersion", Document(PanelWith(""), "2"),
             "The text has format version 2, newer than this program's 1 at /version"},
    TBadText{"HugeVersion", Document(PanelWith(""), "18446744073709551615"),
             "The text has format version 18446744073709551615, newer than this program's 1 at /version"},
    TBadText{"VersionZero", Document(PanelWith(""), "0"), "The format version 0 does not exist at /version"},
    TBadText{"VersionBelowZero", Document(PanelWith(""), "-3"), "The format version -3 does not exist at /version"},
    TBadText{"UnknownClass", Document(PanelWith(R"({"class": "TRocket", "name": "rktOne"})")),
             "Unknown class \"TRocket\" at /root/children/0/class"},
    TBadText{"RootOfAnotherClass", Document(R"({"class": "TButton", "name": "btnOne"})"),
             "The class TButton is no TPanel at /root/class"},
    TBadText{"UnknownProperty",
             Document(PanelWith(R"({"class": "TButton", "name": "btnOne", "properties": {"Colour": "clRed"}})")),
             "The class TButton has no property \"Colour\" at /root/children/0/properties/Colour"},
    TBadText{"RefusedValue",
             Document(PanelWith(R"({"class": "TButton", "name": "btnOne", "properties": {"Left": "far left"}})")),
             "The property Left refuses \"far left\": "},
    TBadText{"RefusedSubValue",
             Document(PanelWith(R"({"class": "TButton", "name": "btnOne", "properties": {"Font": {"Style": "[fsHuge]"}}})")),
             "The property Style refuses \"[fsHuge]\": "},
    TBadText{"MissingReference",
             Document(PanelWith(R"({"class": "TEdit", "name": "edtOne", "properties": {"PopupMenu": "pmNone"}})")),
             "No component of the design is named \"pmNone\" at /root/children/0/properties/PopupMenu"},
    TBadText{"ReferenceOfWrongClass",
             Document(PanelWith(R"({"class": "TDataSet", "name": "tblOne"}, {"class": "TEdit", "name": "edtOne", "properties": {"PopupMenu": "tblOne"}})")),
             "The property PopupMenu refuses tblOne: "},
    TBadText{"Event", Document(PanelWith(R"({"class": "TButton", "name": "btnOne", "properties": {"OnClick": "Quit"}})")),
             "The property OnClick of TButton cannot be set by a design at /root/children/0/properties/OnClick"},
    TBadText{"NameTwice", Document(PanelWith(R"({"class": "TButton", "name": "btnOne"}, {"class": "TEdit", "name": "BTNONE"})")),
             "A component named BTNONE already exists at /root/children/1/name"},
    TBadText{"ControlInsideNonWindowed",
             Document(PanelWith(R"({"class": "TLabel", "name": "lblOne", "children": [{"class": "TButton", "name": "btnOne"}]})")),
             "A TLabel holds no controls at /root/children/0/children/0"},
    TBadText{"ValueNoText", Document(PanelWith(R"({"class": "TButton", "name": "btnOne", "properties": {"Left": 12}})")),
             "The value of Left must be a text at /root/children/0/properties/Left"},
    TBadText{"PictureFormatThatIsAPath",
             Document(PanelWith(R"({"class": "TImage", "name": "imgOne", "properties": {"Picture": {"format": "../../etc/x", "data": ""}}})")),
             "\"../../etc/x\" is no picture format at /root/children/0/properties/Picture/format"},
    TBadText{"PictureDataNoBase64",
             Document(PanelWith(R"({"class": "TImage", "name": "imgOne", "properties": {"Picture": {"format": "bmp", "data": "Qk0*"}}})")),
             "The picture's data is no base64 text at /root/children/0/properties/Picture/data"},
    TBadText{"PictureDataDamaged",
             Document(PanelWith(R"({"class": "TImage", "name": "imgOne", "properties": {"Picture": {"format": "bmp", "data": "AAAA"}}})")),
             "The picture cannot be read as bmp: "},
    TBadText{"UnknownField", Document(PanelWith(R"({"class": "TButton", "name": "btnOne", "script": "rm -rf"})")),
             "Unknown field \"script\" at /root/children/0/script"}),
    [](const ::testing::TestParamInfo<TBadText>& info) { return std::string(info.param.Case); });

TEST_F(DesignFileTest, DeepNestingIsRefusedBeforeTheStackRunsOut) {
  std::string root = R"({"class": "TDataSet", "name": "tbl0"})";
  // Builds from the inside out: tbl0 is the innermost and tbl300 the outermost, which makes 301
  // nested data sets below the panel, well over the limit of 256.
  for (int i = 1; i <= 300; ++i)
    root = R"({"class": "TDataSet", "name": "tbl)" + std::to_string(i) + R"(", "children": [)" + root + "]}";
  root = PanelWith(root);
  EXPECT_THROW(
      {
        try {
          DesignFromText(Document(root), TPanel::StaticClass());
        } catch (const EDesignError& e) {
          // The real place goes on with many more /children/0 steps, so only its beginning is
          // compared.
          EXPECT_THAT(e.Message(), StartsWith("The components nest deeper than 256 levels at /root/children/0"));
          // Thrown on so that the surrounding EXPECT_THROW sees it; swallowed here, the test would
          // fail even with the right message.
          throw;
        }
      },
      EDesignError);
}

TEST_F(DesignFileTest, OpeningABadFileNamesTheFileAndKeepsTheDesignAsItWas) {
  const std::string file = (Folder / "bad.json").string();
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // load starts.
  std::ofstream(file) << Document(PanelWith(R"({"class": "TRocket", "name": "rktOne"})"));
  const auto before = DesignProperties(Design.get());
  try {
    LoadDesignFromFile(file, TPanel::StaticClass());
    FAIL();
  } catch (const EDesignError& e) {
    // Loading puts the file's name in front of the message that the text alone would give; the
    // place within the text stays the same.
    EXPECT_EQ(e.Message(), file + ": Unknown class \"TRocket\" at /root/children/0/class");
  }
  EXPECT_EQ(DesignProperties(Design.get()), before);
}

TEST_F(DesignFileTest, OpeningAMissingFileOrAFolderSaysSo) {
  // Only the type of the error is checked for a missing file; the folder below must also be named
  // as the cause.
  EXPECT_THROW(LoadDesignFromFile((Folder / "none.json").string(), TPanel::StaticClass()), EDesignError);
  try {
    LoadDesignFromFile(Folder.string(), TPanel::StaticClass());
    FAIL();
  } catch (const EDesignError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("it is a folder"));
  }
}

TEST_F(DesignFileTest, AFileTooLargeForADesignIsNotRead) {
  const std::filesystem::path file = Folder / "huge.json";
  std::ofstream(file) << "{";
  // 256u << 20 is 268435456 bytes, so one more byte gives the smallest size that is over the
  // limit.
  std::filesystem::resize_file(file, (256u << 20) + 1);  // sparse: no disk space taken
  try {
    LoadDesignFromFile(file.string(), TPanel::StaticClass());
    FAIL();
  } catch (const EDesignError& e) {
    // A file that was read would fail as damaged JSON, since it holds a lone brace and then zeros.
    // This message shows that the size was checked first.
    EXPECT_EQ(e.Message(), "Cannot open the design file \"" + file.string() + "\": it is larger than 256 MB");
  }
}

TEST_F(DesignFileTest, SaveIntoAFolderThatIsAFileFailsClearly) {
  const std::filesystem::path blocker = Folder / "plain.txt";
  std::ofstream(blocker) << "not a folder";
  // The path leads through a regular file as if it were a folder, so nothing can be created there
  // whatever the permissions are.
  const std::string file = (blocker / "card.json").string();
  try {
    SaveDesignToFile(Design.get(), file);
    FAIL();
  } catch (const EDesignError& e) {
    // The last part is the system's own text for ENOTDIR, so the comparison depends on the
    // platform and on English messages.
    EXPECT_EQ(e.Message(), "Cannot save the design to \"" + file + "\": Not a directory");
  }
  EXPECT_EQ(ReadFile(blocker), "not a folder");
}

TEST_F(DesignFileTest, FailedSaveLeavesThePreviousFileWhole) {
  const std::string file = (Folder / "card.json").string();
  SaveDesignToFile(Design.get(), file);
  const std::string saved = ReadFile(file);
  // The design owns the box through the constructor's argument, so the test must not delete it.
  auto* box = new TUnregisteredBox(Design.get());
  box->SetName("boxOdd");
  box->SetParent(Design.get());
  try {
    SaveDesignToFile(Design.get(), file);
    FAIL();
  } catch (const EDesignError& e) {
    // The save fails while the design is being turned into text: a class that cannot be found by
    // name could be written but not created again on opening.
    EXPECT_EQ(e.Message(), "Cannot save the design to \"" + file +
                               "\": The class TUnregisteredBox of boxOdd is not registered, so no design could create it again");
  }
  // Both checks are needed: the old content must be unchanged byte for byte, and no half-written
  // file may lie beside it.
  EXPECT_EQ(ReadFile(file), saved);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"card.json"});
}

TEST_F(DesignFileTest, TextThatIsNoUtf8FailsTheSave) {
  // The bytes 0xFF and 0xFE occur in no valid UTF-8, so no JSON text can hold this caption.
  As<TButton>(Design->FindComponent("btnOk"))->SetCaption("\xff\xfe");
  // The failure must arrive as EDesignError, the type that callers of the design functions catch
  // in these tests.
  EXPECT_THROW(DesignToText(Design.get()), EDesignError);
}

TEST_F(DesignFileTest, SavingReplacesAnExistingFileAndKeepsItsPermissions) {
  const std::filesystem::path file = Folder / "card.json";
  std::ofstream(file) << "old";
  // This is mode 0640. A new file under the usual umask 022 would get 0644, so a save that
  // replaced the file without carrying its mode over would be noticed.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  SaveDesignToFile(Design.get(), file.string());
  // The file holds exactly the text of DesignToText, with nothing such as a final line break
  // added.
  EXPECT_EQ(ReadFile(file), DesignToText(Design.get()));
  // The mask leaves the nine read, write and execute bits and drops special bits such as
  // set-user-ID from the comparison.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

}  // namespace
}  // namespace zedra::test
