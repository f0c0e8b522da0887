// "AI Art Style Parser Suite" over the document model.
#include "document_suite_call.h"
#include "document_unused_slots.h"

namespace sim {

namespace {

constexpr char kParser[] = kArtStyleParserSuiteName;

using Impl = Document::Impl;

std::string Name(Host& h, const void* handle) { return h.HandleName(handle); }

HostError CreateStyleParser(StyleParserHandle* out) {
  return ServeDocumentCall(
      kParser, 0, "CreateStyleParser", [&](Host&) { return OutArg(out); },
      [&](Impl& d) { return d.CreateStyleParser(out); }, [&](Host& h) { return Name(h, *out); });
}

HostError DisposeStyleParser(StyleParserHandle parser) {
  return ServeDocumentCall(
      kParser, 1, "DisposeStyleParser", [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.DisposeStyleParser(parser); });
}

HostError LoadStyleIntoParser(StyleParserHandle parser, ArtStyleHandle style) {
  return ServeDocumentCall(
      kParser, 2, "LoadStyleIntoParser",
      [&](Host& h) {
        return Join({Name(h, parser), Name(h, style)});
      },
      [&](Impl& d) { return d.LoadStyleIntoParser(parser, style); });
}

int32_t PreEffectCount(StyleParserHandle parser) {
  return ServeDocumentCall(
      kParser, 5, "PreEffectCount", [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.PreEffectCount(parser); });
}

int32_t PostEffectCount(StyleParserHandle parser) {
  return ServeDocumentCall(
      kParser, 6, "PostEffectCount", [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.PostEffectCount(parser); });
}

int32_t PaintCount(StyleParserHandle parser) {
  return ServeDocumentCall(
      kParser, 7, "PaintCount", [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.PaintCount(parser); });
}

int32_t PaintEffectCount(PaintFieldHandle paint) {
  return ServeDocumentCall(
      kParser, 8, "PaintEffectCount", [&](Host& h) { return Name(h, paint); },
      [&](Impl& d) { return d.PaintEffectCount(paint); });
}

HostError PreEffectAt(StyleParserHandle parser, int32_t index, EffectHandle* out) {
  return ServeDocumentCall(
      kParser, 9, "PreEffectAt",
      [&](Host& h) {
        return Join({Name(h, parser), IntArg(index), OutArg(out)});
      },
      [&](Impl& d) { return d.PreEffectAt(parser, index, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError PostEffectAt(StyleParserHandle parser, int32_t index, EffectHandle* out) {
  return ServeDocumentCall(
      kParser, 10, "PostEffectAt",
      [&](Host& h) {
        return Join({Name(h, parser), IntArg(index), OutArg(out)});
      },
      [&](Impl& d) { return d.PostEffectAt(parser, index, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError PaintAt(StyleParserHandle parser, int32_t index, PaintFieldHandle* out) {
  return ServeDocumentCall(
      kParser, 11, "PaintAt",
      [&](Host& h) {
        return Join({Name(h, parser), IntArg(index), OutArg(out)});
      },
      [&](Impl& d) { return d.PaintAt(parser, index, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError PaintEffectAt(PaintFieldHandle paint, int32_t index, EffectHandle* out) {
  return ServeDocumentCall(
      kParser, 12, "PaintEffectAt",
      [&](Host& h) {
        return Join({Name(h, paint), IntArg(index), OutArg(out)});
      },
      [&](Impl& d) { return d.PaintEffectAt(paint, index, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError InsertPreEffect(StyleParserHandle parser, int32_t position, EffectHandle effect) {
  return ServeDocumentCall(
      kParser, 14, "InsertPreEffect",
      [&](Host& h) {
        return Join({Name(h, parser), IntArg(position), Name(h, effect)});
      },
      [&](Impl& d) { return d.InsertPreEffect(parser, position, effect); });
}

HostError InsertPaint(StyleParserHandle parser, int32_t position, PaintFieldHandle paint) {
  return ServeDocumentCall(
      kParser, 16, "InsertPaint",
      [&](Host& h) {
        return Join({Name(h, parser), IntArg(position), Name(h, paint)});
      },
      [&](Impl& d) { return d.InsertPaint(parser, position, paint); });
}

HostError InsertPaintEffect(StyleParserHandle parser, PaintFieldHandle paint, int32_t position,
                            EffectHandle effect) {
  return ServeDocumentCall(
      kParser, 17, "InsertPaintEffect",
      [&](Host& h) {
        return Join({Name(h, parser), Name(h, paint), IntArg(position), Name(h, effect)});
      },
      [&](Impl& d) { return d.InsertPaintEffect(parser, paint, position, effect); });
}

HostError DetachPreEffect(StyleParserHandle parser, EffectHandle effect, int32_t discard) {
  return ServeDocumentCall(
      kParser, 18, "DetachPreEffect",
      [&](Host& h) {
        return Join({Name(h, parser), Name(h, effect), IntArg(discard)});
      },
      [&](Impl& d) { return d.DetachPreEffect(parser, effect, discard); });
}

HostError DetachPostEffect(StyleParserHandle parser, EffectHandle effect, int32_t discard) {
  return ServeDocumentCall(
      kParser, 19, "DetachPostEffect",
      [&](Host& h) {
        return Join({Name(h, parser), Name(h, effect), IntArg(discard)});
      },
      [&](Impl& d) { return d.DetachPostEffect(parser, effect, discard); });
}

HostError DetachPaint(StyleParserHandle parser, PaintFieldHandle paint, int32_t discard) {
  return ServeDocumentCall(
      kParser, 20, "DetachPaint",
      [&](Host& h) {
        return Join({Name(h, parser), Name(h, paint), IntArg(discard)});
      },
      [&](Impl& d) { return d.DetachPaint(parser, paint, discard); });
}

HostError DetachPaintEffect(StyleParserHandle parser, PaintFieldHandle paint, EffectHandle effect,
                            int32_t discard) {
  return ServeDocumentCall(
      kParser, 21, "DetachPaintEffect",
      [&](Host& h) {
        return Join({Name(h, parser), Name(h, paint), Name(h, effect), IntArg(discard)});
      },
      [&](Impl& d) { return d.DetachPaintEffect(parser, paint, effect, discard); });
}

HostError ClearAllEffects(StyleParserHandle parser) {
  return ServeDocumentCall(
      kParser, 22, "ClearAllEffects", [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.ClearAllEffects(parser); });
}

HostError FocusFillPaint(StyleParserHandle parser, PaintFieldHandle* out) {
  return ServeDocumentCall(
      kParser, 24, "FocusFillPaint",
      [&](Host& h) {
        return Join({Name(h, parser), OutArg(out)});
      },
      [&](Impl& d) { return d.FocusFillPaint(parser, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError FocusStrokePaint(StyleParserHandle parser, PaintFieldHandle* out) {
  return ServeDocumentCall(
      kParser, 25, "FocusStrokePaint",
      [&](Host& h) {
        return Join({Name(h, parser), OutArg(out)});
      },
      [&](Impl& d) { return d.FocusStrokePaint(parser, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError SetPaintFocus(ArtStyleHandle style, StyleParserHandle parser, PaintFieldHandle paint) {
  return ServeDocumentCall(
      kParser, 27, "SetPaintFocus",
      [&](Host& h) {
        return Join({Name(h, style), Name(h, parser), Name(h, paint)});
      },
      [&](Impl& d) { return d.SetPaintFocus(style, parser, paint); });
}

int32_t ContentsPosition(StyleParserHandle parser) {
  return ServeDocumentCall(
      kParser, 28, "ContentsPosition", [&](Host& h) { return Name(h, parser); },
      [&](Impl& d) { return d.ContentsPosition(parser); });
}

HostError PlaceContents(StyleParserHandle parser, int32_t position) {
  return ServeDocumentCall(
      kParser, 29, "PlaceContents",
      [&](Host& h) {
        return Join({Name(h, parser), IntArg(position)});
      },
      [&](Impl& d) { return d.PlaceContents(parser, position); });
}

HostError StyleFromParser(StyleParserHandle parser, ArtStyleHandle* out) {
  return ServeDocumentCall(
      kParser, 30, "StyleFromParser",
      [&](Host& h) {
        return Join({Name(h, parser), OutArg(out)});
      },
      [&](Impl& d) { return d.StyleFromParser(parser, out); }, [&](Host& h) { return Name(h, *out); });
}

int32_t PaintIsFill(PaintFieldHandle paint) {
  return ServeDocumentCall(
      kParser, 41, "PaintIsFill", [&](Host& h) { return Name(h, paint); },
      [&](Impl& d) { return d.PaintIsFill(paint); });
}

HostError FillOfPaint(PaintFieldHandle paint, FillRecord* fill, PaintParams* params) {
  return ServeDocumentCall(
      kParser, 43, "FillOfPaint",
      [&](Host& h) {
        return Join({Name(h, paint), OutArg(fill), OutArg(params)});
      },
      [&](Impl& d) { return d.FillOfPaint(paint, fill, params); }, [&](Host&) { return FillArg(fill); });
}

HostError StrokeOfPaint(PaintFieldHandle paint, StrokeRecord* stroke, PaintParams* params) {
  return ServeDocumentCall(
      kParser, 44, "StrokeOfPaint",
      [&](Host& h) {
        return Join({Name(h, paint), OutArg(stroke), OutArg(params)});
      },
      [&](Impl& d) { return d.StrokeOfPaint(paint, stroke, params); },
      [&](Host&) { return StrokeArg(stroke); });
}

HostError SetFillOfPaint(PaintFieldHandle paint, const FillRecord* fill, const PaintParams* params) {
  return ServeDocumentCall(
      kParser, 45, "SetFillOfPaint",
      [&](Host& h) {
        return Join({Name(h, paint), FillArg(fill), OutArg(params)});
      },
      [&](Impl& d) { return d.SetFillOfPaint(paint, fill, params); });
}

HostError SetStrokeOfPaint(PaintFieldHandle paint, const StrokeRecord* stroke, const PaintParams* params) {
  return ServeDocumentCall(
      kParser, 46, "SetStrokeOfPaint",
      [&](Host& h) {
        return Join({Name(h, paint), StrokeArg(stroke), OutArg(params)});
      },
      [&](Impl& d) { return d.SetStrokeOfPaint(paint, stroke, params); });
}

HostError NewFillPaint(const FillRecord* fill, const void* zero, const PaintParams* params,
                       PaintFieldHandle* out) {
  return ServeDocumentCall(
      kParser, 58, "NewFillPaint",
      [&](Host&) {
        return Join({FillArg(fill), zero ? "non-null" : "null", OutArg(params), OutArg(out)});
      },
      [&](Impl& d) { return d.NewFillPaint(fill, zero, params, out); },
      [&](Host& h) { return Name(h, *out); });
}

HostError NewStrokePaint(const StrokeRecord* stroke, const PaintParams* params, PaintFieldHandle* out) {
  return ServeDocumentCall(
      kParser, 59, "NewStrokePaint",
      [&](Host&) {
        return Join({StrokeArg(stroke), OutArg(params), OutArg(out)});
      },
      [&](Impl& d) { return d.NewStrokePaint(stroke, params, out); }, [&](Host& h) { return Name(h, *out); });
}

HostError EffectName(EffectHandle effect, const char** name, int32_t* unused1, int32_t* unused2) {
  return ServeDocumentCall(
      kParser, 72, "EffectName",
      [&](Host& h) {
        return Join({Name(h, effect), OutArg(name), OutArg(unused1), OutArg(unused2)});
      },
      [&](Impl& d) { return d.EffectName(effect, name, unused1, unused2); },
      [&](Host&) { return Quoted(*name); });
}

HostError EffectIsVisible(EffectHandle effect, int32_t* visible) {
  return ServeDocumentCall(
      kParser, 75, "EffectIsVisible",
      [&](Host& h) {
        return Join({Name(h, effect), OutArg(visible)});
      },
      [&](Impl& d) { return d.EffectIsVisible(effect, visible); }, [&](Host&) { return IntArg(*visible); });
}

HostError PaintIsVisible(PaintFieldHandle paint, int32_t* visible) {
  return ServeDocumentCall(
      kParser, 77, "PaintIsVisible",
      [&](Host& h) {
        return Join({Name(h, paint), OutArg(visible)});
      },
      [&](Impl& d) { return d.PaintIsVisible(paint, visible); }, [&](Host&) { return IntArg(*visible); });
}

}  // namespace

const ArtStyleParserSuite* Document::ArtStyleParserSuiteTable() {
  static const ArtStyleParserSuite table = [] {
    ArtStyleParserSuite t{};
    t.CreateStyleParser = &CreateStyleParser;
    t.DisposeStyleParser = &DisposeStyleParser;
    t.LoadStyleIntoParser = &LoadStyleIntoParser;
    FillUnservedSlots<kParser, 3>(t.unused3);
    t.PreEffectCount = &PreEffectCount;
    t.PostEffectCount = &PostEffectCount;
    t.PaintCount = &PaintCount;
    t.PaintEffectCount = &PaintEffectCount;
    t.PreEffectAt = &PreEffectAt;
    t.PostEffectAt = &PostEffectAt;
    t.PaintAt = &PaintAt;
    t.PaintEffectAt = &PaintEffectAt;
    FillUnservedSlots<kParser, 13>(t.unused13);
    t.InsertPreEffect = &InsertPreEffect;
    FillUnservedSlots<kParser, 15>(t.unused15);
    t.InsertPaint = &InsertPaint;
    t.InsertPaintEffect = &InsertPaintEffect;
    t.DetachPreEffect = &DetachPreEffect;
    t.DetachPostEffect = &DetachPostEffect;
    t.DetachPaint = &DetachPaint;
    t.DetachPaintEffect = &DetachPaintEffect;
    t.ClearAllEffects = &ClearAllEffects;
    FillUnservedSlots<kParser, 23>(t.unused23);
    t.FocusFillPaint = &FocusFillPaint;
    t.FocusStrokePaint = &FocusStrokePaint;
    FillUnservedSlots<kParser, 26>(t.unused26);
    t.SetPaintFocus = &SetPaintFocus;
    t.ContentsPosition = &ContentsPosition;
    t.PlaceContents = &PlaceContents;
    t.StyleFromParser = &StyleFromParser;
    FillUnservedSlots<kParser, 31>(t.unused31);
    t.PaintIsFill = &PaintIsFill;
    FillUnservedSlots<kParser, 42>(t.unused42);
    t.FillOfPaint = &FillOfPaint;
    t.StrokeOfPaint = &StrokeOfPaint;
    t.SetFillOfPaint = &SetFillOfPaint;
    t.SetStrokeOfPaint = &SetStrokeOfPaint;
    FillUnservedSlots<kParser, 47>(t.unused47);
    t.NewFillPaint = &NewFillPaint;
    t.NewStrokePaint = &NewStrokePaint;
    FillUnservedSlots<kParser, 60>(t.unused60);
    t.EffectName = &EffectName;
    FillUnservedSlots<kParser, 73>(t.unused73);
    t.EffectIsVisible = &EffectIsVisible;
    FillUnservedSlots<kParser, 76>(t.unused76);
    t.PaintIsVisible = &PaintIsVisible;
    return t;
  }();
  return &table;
}

}  // namespace sim
