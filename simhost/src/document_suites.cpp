// The art, art style, matching art and document suites over the document model.
#include <sstream>

#include "document_suite_call.h"
#include "loud_slots.h"

namespace sim {

namespace {

// Names kept as arrays with their own addresses, for LoudTable's template argument.
constexpr char kArt[] = kArtSuiteName;
constexpr char kArtStyle[] = kArtStyleSuiteName;
constexpr char kDocument[] = kDocumentSuiteName;

// ---- "AI Art Suite"

HostError ArtTypeOf(ArtHandle art, int16_t* type) {
  // The type is logged as an integer after success.
  return ServeDocumentCall(
      host_calls::ArtTypeOf,
      [&](Host& h) {
        return Join({h.log().HandleName(art), OutArg(type)});
      },
      [&](Document::Impl& d) { return d.ArtTypeOf(art, type); }, [&](Host&) { return IntArg(*type); });
}

HostError ArtAttributes(ArtHandle art, int32_t mask, int32_t* attributes) {
  return ServeDocumentCall(
      host_calls::ArtAttributes,
      [&](Host& h) {
        return Join({h.log().HandleName(art), IntArg(mask), OutArg(attributes)});
      },
      [&](Document::Impl& d) { return d.ArtAttributes(art, mask, attributes); },
      [&](Host&) { return IntArg(*attributes); });
}

HostError ArtParent(ArtHandle art, ArtHandle* parent) {
  return ServeDocumentCall(
      host_calls::ArtParent,
      [&](Host& h) {
        return Join({h.log().HandleName(art), OutArg(parent)});
      },
      [&](Document::Impl& d) { return d.ArtParent(art, parent); },
      [&](Host& h) { return h.log().HandleName(*parent); });
}

// The model method is KeyArtOut. The key art is named after success.
HostError KeyArt(ArtHandle* key) {
  return ServeDocumentCall(
      host_calls::KeyArt, [&](Host&) { return OutArg(key); },
      [&](Document::Impl& d) { return d.KeyArtOut(key); }, [&](Host& h) { return h.log().HandleName(*key); });
}

HostError ArtIsLayerGroup(ArtHandle art, int32_t* isLayerGroup) {
  return ServeDocumentCall(
      host_calls::ArtIsLayerGroup,
      [&](Host& h) {
        return Join({h.log().HandleName(art), OutArg(isLayerGroup)});
      },
      [&](Document::Impl& d) { return d.ArtIsLayerGroup(art, isLayerGroup); },
      [&](Host&) { return IntArg(*isLayerGroup); });
}

// ---- "AI Art Style Suite"

HostError ArtStyleOf(ArtHandle art, ArtStyleHandle* style) {
  return ServeDocumentCall(
      host_calls::ArtStyleOf,
      [&](Host& h) {
        return Join({h.log().HandleName(art), OutArg(style)});
      },
      [&](Document::Impl& d) { return d.ArtStyleOf(art, style); },
      [&](Host& h) { return h.log().HandleName(*style); });
}

HostError ApplyArtStyle(ArtHandle art, ArtStyleHandle style) {
  return ServeDocumentCall(
      host_calls::ApplyArtStyle,
      [&](Host& h) {
        return Join({h.log().HandleName(art), h.log().HandleName(style)});
      },
      [&](Document::Impl& d) { return d.ApplyArtStyle(art, style); });
}

HostError StyleNameOf(ArtStyleHandle style, StringHandle* name, int32_t* unnamed) {
  return ServeDocumentCall(
      host_calls::StyleNameOf,
      [&](Host& h) {
        return Join({h.log().HandleName(style), OutArg(name), OutArg(unnamed)});
      },
      [&](Document::Impl& d) { return d.StyleNameOf(style, name, unnamed); },
      [&](Host& h) {
        // unnamed may be null, and the log then shows "null" instead of reading it.
        return Join({StringArg(h, name), unnamed ? IntArg(*unnamed) : "null"});
      });
}

// Returns the flag directly, so an injected failure comes back in its place.
int32_t StyleIsUsable(ArtStyleHandle style) {
  return ServeDocumentCall(
      host_calls::StyleIsUsable, [&](Host& h) { return h.log().HandleName(style); },
      [&](Document::Impl& d) { return d.StyleIsUsable(style); });
}

// ---- "AI Matching Art Suite"

HostError SelectedArtList(ArtHandle*** list, int32_t* count) {
  // On success *list points to an array of *count handles.
  return ServeDocumentCall(
      host_calls::SelectedArtList,
      [&](Host&) {
        return Join({OutArg(list), OutArg(count)});
      },
      [&](Document::Impl& d) { return d.SelectedArtList(list, count); },
      [&](Host& h) {
        std::string names;
        // Names are joined with single spaces. Example: two handles logged as x and y give "[x y]"
        // followed by the count 2.
        for (int32_t i = 0; i < *count; ++i) names += (i ? " " : "") + h.log().HandleName((**list)[i]);
        return Join({"[" + names + "]", IntArg(*count)});
      });
}

// ---- "AI Document Suite"

HostError DocumentColourModel(int16_t* model) {
  return ServeDocumentCall(
      host_calls::DocumentColourModel, [&](Host&) { return OutArg(model); },
      [&](Document::Impl& d) { return d.DocumentColourModel(model); }, [&](Host&) { return IntArg(*model); });
}

}  // namespace

// Prints the kind and all four channels, whatever the kind.
std::string ColourArg(const ColourRecord& colour) {
  std::ostringstream out;
  out << "kind " << colour.kind << " (" << colour.channel[0] << " " << colour.channel[1] << " "
      << colour.channel[2] << " " << colour.channel[3] << ")";
  return out.str();
}

std::string FillArg(const FillRecord* fill) {
  // A null record is logged as "null" rather than dereferenced.
  return fill ? "fill{" + ColourArg(fill->colour) + "}" : "null";
}

std::string StrokeArg(const StrokeRecord* stroke) {
  if (!stroke) return "null";
  std::ostringstream width;
  // The width is formatted through a stream, so it follows the stream's default float format.
  width << stroke->width;
  return "stroke{" + ColourArg(stroke->colour) + ", width " + width.str() + "}";
}

const ArtSuite* Document::ArtSuiteTable() {
  static const ArtSuite table = [] {
    auto t = LoudTable<ArtSuite, kArt>();
    // Slots not listed by the macro keep what LoudTable set.
    SELVANE_ART_SUITE(SIM_SERVE_SLOT, t)
    return t;
  }();
  return &table;
}

const ArtStyleSuite* Document::ArtStyleSuiteTable() {
  static const ArtStyleSuite table = [] {
    auto t = LoudTable<ArtStyleSuite, kArtStyle>();
    SELVANE_ART_STYLE_SUITE(SIM_SERVE_SLOT, t)
    return t;
  }();
  return &table;
}

const MatchingArtSuite* Document::MatchingArtSuiteTable() {
  // Built directly from its single function, without LoudTable.
  static const MatchingArtSuite table{&SelectedArtList};
  return &table;
}

const DocumentSuite* Document::DocumentSuiteTable() {
  static const DocumentSuite table = [] {
    auto t = LoudTable<DocumentSuite, kDocument>();
    SELVANE_DOCUMENT_SUITE(SIM_SERVE_SLOT, t)
    return t;
  }();
  return &table;
}

}  // namespace sim
