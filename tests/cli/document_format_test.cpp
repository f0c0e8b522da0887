/*
 * Checks the JSON document format both ways: LoadDocument must turn each bad file into one message
 * naming the file, the place of the fault and the fault, and must fill keys a file leaves out with
 * defaults. SaveDocument must write content that loads back equal and saves again to the same
 * text. A last test builds a simulated host document from content and captures it back.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "cli/documents/document_content.h"
#include "cli/documents/document_loading.h"
#include "cli/documents/document_saving.h"

namespace cli {
namespace {

// When the text does not load, this records a non-fatal failure and returns default content, so
// the calling test still runs its comparisons.
DocumentContent Load(std::string_view text) {
  LoadedDocument loaded = LoadDocument(text, "t.json");
  if (const auto* error = std::get_if<DocumentError>(&loaded)) {
    ADD_FAILURE() << error->message;
    return {};
  }
  return std::get<DocumentContent>(std::move(loaded));
}

std::string ErrorOf(std::string_view text) {
  const LoadedDocument loaded = LoadDocument(text, "t.json");
  const auto* error = std::get_if<DocumentError>(&loaded);
  // A text that loads yields "(loaded)", which fails to match any expected message and shows in
  // the failure output.
  return error != nullptr ? error->message : "(loaded)";
}

// The repeated-key cases show repeats are reported before the shape is checked: the first "pre"
// holds no valid effect and /arts/2 is a list rather than an art, yet the message names the
// repeat.
TEST(DocumentFormat, NamesTheFileThePlaceAndTheFault) {
  // Places read like JSON pointers with zero-based indexes, so the second art's name is
  // /arts/1/name; 70000 lies past the 16-bit limit 32767 and 1e39 past the largest float, about
  // 3.4e38.
  const std::pair<const char*, const char*> cases[] = {
      {R"([])", "t.json: top level: expected an object"},
      {R"({"art": []})",
       "t.json: /art: unknown key (expected one of: colourModel, arts, selection, keyObject)"},
      {R"({"colourModel": 70000})", "t.json: /colourModel: expected an integer from -32768 to 32767"},
      {R"({"arts": {}})", "t.json: /arts: expected a list [...]"},
      {R"({"arts": [{"type": 2}]})", "t.json: /arts/0: an art needs a \"name\""},
      {R"({"arts": [{"name": ""}]})", "t.json: /arts/0/name: the name is empty"},
      {R"({"arts": [{"name": "A", "type": 1.5}]})",
       "t.json: /arts/0/type: expected an integer from -32768 to 32767"},
      {R"({"arts": [{"name": "A"}, {"name": "A"}]})",
       "t.json: /arts/1/name: another art is already named 'A'"},
      {R"({"arts": [{"name": "A", "parent": "B"}, {"name": "B"}]})",
       "t.json: /arts/0/parent: no art named 'B' is listed before this one"},
      {R"({"arts": [{"name": "A", "attributes": 8, "fullySelected": false}]})",
       "t.json: /arts/0/fullySelected: false, but \"attributes\" has the fully-selected value 8"},
      {R"({"arts": [{"name": "A"}], "selection": ["B"]})", "t.json: /selection/0: no art is named 'B'"},
      {R"({"arts": [{"name": "A"}], "selection": ["A", "A"]})",
       "t.json: /selection/1: 'A' is already in the selection"},
      {R"({"arts": [{"name": "A"}], "keyObject": "B"})", "t.json: /keyObject: no art is named 'B'"},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{}]}}]})",
       "t.json: /arts/0/appearance/paints/0: a paint needs exactly one of \"fill\" or \"stroke\""},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{"fill": "none", "stroke": "none"}]}}]})",
       "t.json: /arts/0/appearance/paints/0: a paint needs exactly one of \"fill\" or \"stroke\""},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{"fill": "none", "width": 2}]}}]})",
       "t.json: /arts/0/appearance/paints/0/width: unknown key (expected one of: fill, visible, overprint, "
       "params, "
       "effects)"},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{"fill": "red"}]}}]})",
       "t.json: /arts/0/appearance/paints/0/fill: expected \"none\" or {\"kind\": ..., \"channels\": [...]}"},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{"fill": {"channels": [1]}}]}}]})",
       "t.json: /arts/0/appearance/paints/0/fill: a colour needs a \"kind\""},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{"fill": {"kind": 1, "channels": [1, 2, 3, 4, 5]}}]}}]})",
       "t.json: /arts/0/appearance/paints/0/fill/channels: at most 4 channel values"},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{"stroke": "none", "width": 1e39}]}}]})",
       "t.json: /arts/0/appearance/paints/0/width: the number is too large for a 32-bit float"},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{"fill": "none", "params": [1, 2]}]}}]})",
       "t.json: /arts/0/appearance/paints/0/params: expected a list of 8 numbers"},
      {R"({"arts": [{"name": "A", "appearance": {"pre": [{"visible": false}]}}]})",
       "t.json: /arts/0/appearance/pre/0: an effect needs a \"name\""},
      {R"({"arts": [{"name": "A", "appearance": {"pre": [{"name": 3}]}}]})",
       "t.json: /arts/0/appearance/pre/0/name: expected a text in double quotes"},
      {R"({"arts": [{"name": "A", "appearance": {"post": ["X", {"name": "Y", "visible": 1}]}}]})",
       "t.json: /arts/0/appearance/post/1/visible: expected true or false"},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{"fill": "none"}], "contents": 2}}]})",
       "t.json: /arts/0/appearance/contents: expected an integer from 0 to 1"},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{"stroke": "none"}], "focusFill": 0}}]})",
       "t.json: /arts/0/appearance/focusFill: paint 0 is not a fill"},
      {R"({"arts": [{"name": "A", "appearance": {"paints": [{"stroke": "none"}], "focusStroke": 1}}]})",
       "t.json: /arts/0/appearance/focusStroke: expected -1 or the index of a paint (0 to 0)"},
      {R"({"arts": [{"name": "A", "type": 2, "type": 3}]})", "t.json: /arts/0/type: the key is repeated"},
      {R"({"arts": [{"name": "A"}, {"name": "B", "appearance": {"paints": [{"fill": "none", "visible": true, "visible": false}]}}]})",
       "t.json: /arts/1/appearance/paints/0/visible: the key is repeated"},
      // The place counts the list's elements whatever they hold, and each object has its own keys.
      {R"({"arts": [{"name": "A", "appearance": {"pre": [["x"], {"a": {}}, 3], "post": [], "pre": []}}]})",
       "t.json: /arts/0/appearance/pre: the key is repeated"},
      {R"({"arts": [{"name": "A", "appearance": {"pre": [["x", {}], {"a": {"a": 1}}, {"b": 1, "b": 2}]}}]})",
       "t.json: /arts/0/appearance/pre/2/b: the key is repeated"},
      {R"({"arts": [{"name": "A"}, {"name": "B"}, [{"name": "C"}, {"name": "D", "name": "E"}]]})",
       "t.json: /arts/2/1/name: the key is repeated"},
      {R"({"k0": 0, "k1": 0, "k2": 0, "k3": 0, "k4": 0, "k5": 0, "k6": 0, "k7": 0, "k8": 0, "k9": 0,
           "k10": 0, "k11": 0, "k12": 0, "k13": 0, "k14": 0, "k15": 0, "k16": 0, "k17": 0, "k3": 1})",
       "t.json: /k3: the key is repeated"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ErrorOf(text), message);
  }
}

TEST(DocumentFormat, SyntaxErrorsGiveLineAndColumn) {
  const std::string message = ErrorOf("{\n  \"arts\": [\n    {\"name\": \"A\"},\n  ]\n}\n");
  // rfind at position 0 tests only the prefix, leaving the rest of the message unchecked.
  EXPECT_EQ(message.rfind("t.json:4:3: syntax error", 0), 0u) << message;
}

TEST(DocumentFormat, DefaultsFillWhatAFileLeavesOut) {
  // Only a name and two paints are given; every other value checked below comes from the loader's
  // defaults.
  const DocumentContent content = Load(
      R"({"arts": [{"name": "A", "appearance": {"paints": [{"stroke": "none"}, {"fill": {"kind": 5}}]}}]})");
  ASSERT_EQ(content.arts.size(), 1u);
  const ArtContent& art = content.arts[0];
  EXPECT_EQ(art.type, 1);
  EXPECT_EQ(art.attributes, 0);
  EXPECT_TRUE(art.appearance.unnamed);
  EXPECT_EQ(art.appearance.contents, 0);
  EXPECT_EQ(art.appearance.focusFill, -1);
  const sim::PaintValue& stroke = art.appearance.paints[0];
  // A "none" stroke loads with colour kind 6, the value pinned here.
  EXPECT_EQ(stroke.stroke.colour.kind, 6);
  EXPECT_EQ(stroke.stroke.width, 1.0f);
  EXPECT_EQ(stroke.stroke.miterLimit, 4.0f);
  EXPECT_TRUE(stroke.visible);
  const sim::PaintValue& fill = art.appearance.paints[1];
  EXPECT_EQ(fill.fill.colour.kind, 5);
  // A fill colour with no "channels" key leaves the fourth channel at zero.
  EXPECT_EQ(fill.fill.colour.channel[3], 0.0f);
  EXPECT_EQ(content.colourModel, 0);
  EXPECT_FALSE(content.keyObject.has_value());
}

// Values that a careless writer would lose: float precision, the largest float,
// hidden effects, a named style marked unnamed, an empty name that is not unnamed.
DocumentContent AwkwardContent() {
  DocumentContent content;
  content.colourModel = -3;
  ArtContent parent;
  // The quotes in this name must be escaped on save, and the child refers to the parent by this
  // exact text.
  parent.name = "Layer \"1\"";
  parent.layerGroup = true;
  parent.type = -7;
  ArtContent art;
  art.name = "Ünïcode art";
  // The parent comes before the child in arts below, as the loader requires of a "parent".
  art.parent = parent.name;
  // 8 is the value the loader ties to "fullySelected"; the extra bit must survive beside it.
  art.attributes = 8 | 0x40;
  art.appearance.name = "Left over";
  art.appearance.unnamed = true;
  // An effect whose name is null must stay distinct from the one with an empty name beside it.
  sim::EffectValue nullName;
  nullName.nameIsNull = true;
  art.appearance.pre = {{"Shadow", false}, {"", true}, nullName};
  sim::PaintValue fill =
      sim::MakeFill(sim::Colour(1, 0.1f, 1.0f / 3.0f, 1e-7f, 100.0f), false, {{"Grain", false}});
  fill.fill.overprint = 1;
  // FLT_MAX in each of the 8 params must load back without being judged too large for a 32-bit
  // float.
  for (float& v : fill.params.value) v = FLT_MAX;
  sim::PaintValue stroke = sim::MakeStroke(sim::NoColour(), 0.25f);
  stroke.stroke.cap = 2;
  stroke.stroke.join = 1;
  stroke.stroke.miterLimit = 10.0f;
  art.appearance.paints = {fill, stroke};
  art.appearance.contents = 2;
  art.appearance.focusFill = 0;
  art.appearance.focusStroke = 1;
  art.appearance.post = {{"Glow", true}};
  ArtContent plain;
  plain.name = "Plain";
  // Contrasts with the loaded default of unnamed true.
  plain.appearance.unnamed = false;
  content.arts = {parent, art, plain};
  // The selection lists "Plain" before the art, against their order in arts, so the round trip
  // also checks the selection's own order.
  content.selection = {"Plain", art.name};
  content.keyObject = art.name;
  return content;
}

TEST(DocumentFormat, SavedDocumentsLoadBackToTheSameContent) {
  const DocumentContent sample = Load(SampleDocumentText());
  // The empty document is included, so content with no arts must round-trip too.
  for (const DocumentContent& content : {AwkwardContent(), sample, DocumentContent{}}) {
    const std::string saved = SaveDocument(content);
    SCOPED_TRACE(saved);
    const DocumentContent reloaded = Load(saved);
    EXPECT_TRUE(reloaded == content);
    // The second save must equal the first, so equal content always saves to the same text.
    EXPECT_EQ(SaveDocument(reloaded), saved);
  }
}

TEST(DocumentFormat, TheHostDocumentKeepsEverythingTheFileSays) {
  const DocumentContent content = AwkwardContent();
  sim::Document document;
  BuildDocument(content, document);
  // On a mismatch the captured content is printed as saved text, showing what the host document
  // lost.
  EXPECT_TRUE(CaptureDocument(document) == content) << SaveDocument(CaptureDocument(document));
}

}  // namespace
}  // namespace cli
