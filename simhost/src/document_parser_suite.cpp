// "AI Art Style Parser Suite" over the document model.
#include "document_suite_call.h"
#include "loud_slots.h"

namespace sim {

namespace {

// The suite name kept as an array with its own address, so that it can be the const char* template
// argument that LoudTable takes below.
constexpr char kParser[] = kArtStyleParserSuiteName;

using Impl = Document::Impl;

// The call log's name for a handle. Every function in this file uses it to render handle arguments
// before the call and handle outputs after a successful call.
std::string Name(Host& h, const void* handle) { return h.log().HandleName(handle); }

// Uses the four-argument frame. The input record shows only the out pointer, and the last lambda
// runs only when the model returns 0, so *out is read for the log only after the model has written
// it.
HostError CreateStyleParser(StyleParserHandle* out) {
  return ServeDocumentCall(
      host_calls::CreateStyleParser, [&](Host&) { return OutArg(out); },
      [&](Impl& d) { return d.CreateStyleParser(out); }, [&](Host& h) { return Name(h, *out); });
}

// Uses the three-argument frame, which has no output record. Disposing writes nothing back, so the
// log needs nothing after the call.
HostError DisposeStyleParser(StyleParserHandle parser) {
  return ServeDocumentCall(
      host_calls::DisposeStyleParser, [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.DisposeStyleParser(parser); });
}

HostError LoadStyleIntoParser(StyleParserHandle parser, ArtStyleHandle style) {
  return ServeDocumentCall(
      host_calls::LoadStyleIntoParser,
      [&](Host& h) {
        // Several arguments are logged as one text through Join, in the same order as the model
        // call's parameters.
        return Join({Name(h, parser), Name(h, style)});
      },
      [&](Impl& d) { return d.LoadStyleIntoParser(parser, style); });
}

// The result type is deduced from the model call, here int32_t. An injected failure is cast to
// that type, so the module receives the injected code in place of a count.
int32_t PreEffectCount(StyleParserHandle parser) {
  return ServeDocumentCall(
      host_calls::PreEffectCount, [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.PreEffectCount(parser); });
}

// Same shape as PreEffectCount. An injected failure reaches the module as the count.
int32_t PostEffectCount(StyleParserHandle parser) {
  return ServeDocumentCall(
      host_calls::PostEffectCount, [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.PostEffectCount(parser); });
}

// Same shape as PreEffectCount. It counts paints in place of pre effects.
int32_t PaintCount(StyleParserHandle parser) {
  return ServeDocumentCall(
      host_calls::PaintCount, [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.PaintCount(parser); });
}

// Keyed by a paint rather than a parser. The count is of that paint's own effects.
int32_t PaintEffectCount(PaintFieldHandle paint) {
  return ServeDocumentCall(
      host_calls::PaintEffectCount, [&](Host& h) { return Name(h, paint); },
      [&](Impl& d) { return d.PaintEffectCount(paint); });
}

HostError PreEffectAt(StyleParserHandle parser, int32_t index, EffectHandle* out) {
  return ServeDocumentCall(
      host_calls::PreEffectAt,
      [&](Host& h) {
        // The index goes to the log and to the model unchanged. Any range check on it is the
        // model's.
        return Join({Name(h, parser), IntArg(index), OutArg(out)});
      },
      [&](Impl& d) { return d.PreEffectAt(parser, index, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError PostEffectAt(StyleParserHandle parser, int32_t index, EffectHandle* out) {
  return ServeDocumentCall(
      host_calls::PostEffectAt,
      [&](Host& h) {
        return Join({Name(h, parser), IntArg(index), OutArg(out)});
      },
      [&](Impl& d) { return d.PostEffectAt(parser, index, out); }, [&](Host& h) { return Name(h, *out); });
}

// Same pattern as PreEffectAt, with a paint handle as the output.
HostError PaintAt(StyleParserHandle parser, int32_t index, PaintFieldHandle* out) {
  return ServeDocumentCall(
      host_calls::PaintAt,
      [&](Host& h) {
        return Join({Name(h, parser), IntArg(index), OutArg(out)});
      },
      [&](Impl& d) { return d.PaintAt(parser, index, out); }, [&](Host& h) { return Name(h, *out); });
}

// Indexes into the effects of one paint, so no parser handle is involved.
HostError PaintEffectAt(PaintFieldHandle paint, int32_t index, EffectHandle* out) {
  return ServeDocumentCall(
      host_calls::PaintEffectAt,
      [&](Host& h) {
        return Join({Name(h, paint), IntArg(index), OutArg(out)});
      },
      [&](Impl& d) { return d.PaintEffectAt(paint, index, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError InsertPreEffect(StyleParserHandle parser, int32_t position, EffectHandle effect) {
  return ServeDocumentCall(
      host_calls::InsertPreEffect,
      [&](Host& h) {
        // Position is logged as a number and passed through. The effect handle is logged by its
        // name.
        return Join({Name(h, parser), IntArg(position), Name(h, effect)});
      },
      [&](Impl& d) { return d.InsertPreEffect(parser, position, effect); });
}

HostError InsertPaint(StyleParserHandle parser, int32_t position, PaintFieldHandle paint) {
  return ServeDocumentCall(
      host_calls::InsertPaint,
      [&](Host& h) {
        // Same as InsertPreEffect, but the inserted item is a paint.
        return Join({Name(h, parser), IntArg(position), Name(h, paint)});
      },
      [&](Impl& d) { return d.InsertPaint(parser, position, paint); });
}

HostError InsertPaintEffect(StyleParserHandle parser, PaintFieldHandle paint, int32_t position,
                            EffectHandle effect) {
  return ServeDocumentCall(
      host_calls::InsertPaintEffect,
      [&](Host& h) {
        // Needs both the parser and the paint that will hold the effect, and logs all four
        // arguments.
        return Join({Name(h, parser), Name(h, paint), IntArg(position), Name(h, effect)});
      },
      [&](Impl& d) { return d.InsertPaintEffect(parser, paint, position, effect); });
}

HostError DetachPreEffect(StyleParserHandle parser, EffectHandle effect, int32_t discard) {
  return ServeDocumentCall(
      host_calls::DetachPreEffect,
      [&](Host& h) {
        // The discard flag is an int32_t given to the model as is. The log shows it as a number,
        // not as true or false.
        return Join({Name(h, parser), Name(h, effect), IntArg(discard)});
      },
      [&](Impl& d) { return d.DetachPreEffect(parser, effect, discard); });
}

HostError DetachPostEffect(StyleParserHandle parser, EffectHandle effect, int32_t discard) {
  return ServeDocumentCall(
      host_calls::DetachPostEffect,
      [&](Host& h) {
        return Join({Name(h, parser), Name(h, effect), IntArg(discard)});
      },
      [&](Impl& d) { return d.DetachPostEffect(parser, effect, discard); });
}

HostError DetachPaint(StyleParserHandle parser, PaintFieldHandle paint, int32_t discard) {
  return ServeDocumentCall(
      host_calls::DetachPaint,
      [&](Host& h) {
        // Same shape as DetachPreEffect, acting on a paint of the parser.
        return Join({Name(h, parser), Name(h, paint), IntArg(discard)});
      },
      [&](Impl& d) { return d.DetachPaint(parser, paint, discard); });
}

HostError DetachPaintEffect(StyleParserHandle parser, PaintFieldHandle paint, EffectHandle effect,
                            int32_t discard) {
  return ServeDocumentCall(
      host_calls::DetachPaintEffect,
      [&](Host& h) {
        // Names the parser, the paint and the effect, since a paint effect is reached through its
        // paint.
        return Join({Name(h, parser), Name(h, paint), Name(h, effect), IntArg(discard)});
      },
      [&](Impl& d) { return d.DetachPaintEffect(parser, paint, effect, discard); });
}

HostError ClearAllEffects(StyleParserHandle parser) {
  // No outputs, so only the input record and the result are logged.
  return ServeDocumentCall(
      host_calls::ClearAllEffects, [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.ClearAllEffects(parser); });
}

HostError FocusFillPaint(StyleParserHandle parser, PaintFieldHandle* out) {
  return ServeDocumentCall(
      host_calls::FocusFillPaint,
      [&](Host& h) {
        // The focused fill paint comes back through out. It is logged by name only after success.
        return Join({Name(h, parser), OutArg(out)});
      },
      [&](Impl& d) { return d.FocusFillPaint(parser, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError FocusStrokePaint(StyleParserHandle parser, PaintFieldHandle* out) {
  return ServeDocumentCall(
      host_calls::FocusStrokePaint,
      [&](Host& h) {
        // Same as FocusFillPaint, for the stroke focus.
        return Join({Name(h, parser), OutArg(out)});
      },
      [&](Impl& d) { return d.FocusStrokePaint(parser, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError SetPaintFocus(ArtStyleHandle style, StyleParserHandle parser, PaintFieldHandle paint) {
  return ServeDocumentCall(
      host_calls::SetPaintFocus,
      [&](Host& h) {
        // Takes a style handle ahead of the parser, and all three handles appear in the log.
        return Join({Name(h, style), Name(h, parser), Name(h, paint)});
      },
      [&](Impl& d) { return d.SetPaintFocus(style, parser, paint); });
}

int32_t ContentsPosition(StyleParserHandle parser) {
  // Returns the contents position directly. As with the counts, an injected failure is returned in
  // its place.
  return ServeDocumentCall(
      host_calls::ContentsPosition, [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.ContentsPosition(parser); });
}

HostError PlaceContents(StyleParserHandle parser, int32_t position) {
  return ServeDocumentCall(
      host_calls::PlaceContents,
      [&](Host& h) {
        // The position is passed unchanged. Whether it fits the paint count is decided by the
        // model.
        return Join({Name(h, parser), IntArg(position)});
      },
      [&](Impl& d) { return d.PlaceContents(parser, position); });
}

HostError StyleFromParser(StyleParserHandle parser, ArtStyleHandle* out) {
  return ServeDocumentCall(
      host_calls::StyleFromParser,
      [&](Host& h) {
        // The style built from the parser is returned through out and named in the log after
        // success.
        return Join({Name(h, parser), OutArg(out)});
      },
      [&](Impl& d) { return d.StyleFromParser(parser, out); }, [&](Host& h) { return Name(h, *out); });
}

int32_t PaintIsFill(PaintFieldHandle paint) {
  // Returns an int32_t flag directly, so an injected failure comes back as that value.
  return ServeDocumentCall(
      host_calls::PaintIsFill, [&](Host& h) { return Name(h, paint); },
      [&](Impl& d) { return d.PaintIsFill(paint); });
}

// After success the log shows the fill record through FillArg. params appears only among the
// inputs, as an out pointer.
HostError FillOfPaint(PaintFieldHandle paint, FillRecord* fill, PaintParams* params) {
  return ServeDocumentCall(
      host_calls::FillOfPaint,
      [&](Host& h) {
        return Join({Name(h, paint), OutArg(fill), OutArg(params)});
      },
      [&](Impl& d) { return d.FillOfPaint(paint, fill, params); }, [&](Host&) { return FillArg(fill); });
}

// Like FillOfPaint, the after-call record holds only the stroke through StrokeArg.
HostError StrokeOfPaint(PaintFieldHandle paint, StrokeRecord* stroke, PaintParams* params) {
  return ServeDocumentCall(
      host_calls::StrokeOfPaint,
      [&](Host& h) {
        return Join({Name(h, paint), OutArg(stroke), OutArg(params)});
      },
      [&](Impl& d) { return d.StrokeOfPaint(paint, stroke, params); },
      [&](Host&) { return StrokeArg(stroke); });
}

HostError SetFillOfPaint(PaintFieldHandle paint, const FillRecord* fill, const PaintParams* params) {
  return ServeDocumentCall(
      host_calls::SetFillOfPaint,
      [&](Host& h) {
        // The fill's colour is logged before the call through FillArg, which writes "null" for a
        // null record.
        return Join({Name(h, paint), FillArg(fill), OutArg(params)});
      },
      [&](Impl& d) { return d.SetFillOfPaint(paint, fill, params); });
}

HostError SetStrokeOfPaint(PaintFieldHandle paint, const StrokeRecord* stroke, const PaintParams* params) {
  return ServeDocumentCall(
      host_calls::SetStrokeOfPaint,
      [&](Host& h) {
        // The stroke's colour and width are logged before the call. A null stroke shows as "null".
        return Join({Name(h, paint), StrokeArg(stroke), OutArg(params)});
      },
      [&](Impl& d) { return d.SetStrokeOfPaint(paint, stroke, params); });
}

HostError NewFillPaint(const FillRecord* fill, const void* zero, const PaintParams* params,
                       PaintFieldHandle* out) {
  return ServeDocumentCall(
      host_calls::NewFillPaint,
      [&](Host&) {
        // The zero pointer is logged only as null or non-null, and its contents are never read
        // here.
        return Join({FillArg(fill), zero ? "non-null" : "null", OutArg(params), OutArg(out)});
      },
      [&](Impl& d) { return d.NewFillPaint(fill, zero, params, out); },
      [&](Host& h) { return Name(h, *out); });
}

HostError NewStrokePaint(const StrokeRecord* stroke, const PaintParams* params, PaintFieldHandle* out) {
  return ServeDocumentCall(
      host_calls::NewStrokePaint,
      [&](Host&) {
        // Like NewFillPaint, but with no extra pointer. The new paint is named after success.
        return Join({StrokeArg(stroke), OutArg(params), OutArg(out)});
      },
      [&](Impl& d) { return d.NewStrokePaint(stroke, params, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError EffectName(EffectHandle effect, const char** name, int32_t* unused1, int32_t* unused2) {
  return ServeDocumentCall(
      host_calls::EffectName,
      [&](Host& h) {
        return Join({Name(h, effect), OutArg(name), OutArg(unused1), OutArg(unused2)});
      },
      [&](Impl& d) {
        // The model's result is kept so that the lend below happens only on success and the same
        // code is still returned.
        const HostError result = d.EffectName(effect, name, unused1, unused2);
        // The name is lent as the host lends its texts; a call is running, so a host is current.
        if (result == 0) *name = HostInternals::Of(*Host::Current()).lentTexts.Lend(*name);
        // The outputs lambda runs after this operation has returned, so Quoted renders the lent
        // text, not the model's own pointer.
        return result;
      },
      [&](Host&) { return Quoted(*name); });
}

HostError EffectIsVisible(EffectHandle effect, int32_t* visible) {
  return ServeDocumentCall(
      host_calls::EffectIsVisible,
      [&](Host& h) {
        // The flag is logged as an integer after success.
        return Join({Name(h, effect), OutArg(visible)});
      },
      [&](Impl& d) { return d.EffectIsVisible(effect, visible); }, [&](Host&) { return IntArg(*visible); });
}

HostError PaintIsVisible(PaintFieldHandle paint, int32_t* visible) {
  return ServeDocumentCall(
      host_calls::PaintIsVisible,
      [&](Host& h) {
        // Same as EffectIsVisible, for a paint.
        return Join({Name(h, paint), OutArg(visible)});
      },
      [&](Impl& d) { return d.PaintIsVisible(paint, visible); }, [&](Host&) { return IntArg(*visible); });
}

}  // namespace

// Built once, on first call, by a function-local static, and the same address is returned on every
// call after that.
const ArtStyleParserSuite* Document::ArtStyleParserSuiteTable() {
  static const ArtStyleParserSuite table = [] {
    // Starts from LoudTable for this suite's name, so any slot that the macro below does not
    // assign keeps what LoudTable put there.
    auto t = LoudTable<ArtStyleParserSuite, kParser>();
    // The suite's slot macro applies SIM_SERVE_SLOT to each slot it lists, filling t with the
    // functions above.
    SELVANE_ART_STYLE_PARSER_SUITE(SIM_SERVE_SLOT, t)
    return t;
  }();
  // The pointer refers to a static, so it stays valid for the life of the process.
  return &table;
}

}  // namespace sim
