/*
 * The binary boundary between the Selvane module and its host application.
 *
 * Everything that crosses the boundary is declared here and nowhere else: the
 * message records the host passes to PluginMain, the basic table, and every
 * suite table the module calls, each as a struct of function pointers whose
 * field order is the host's slot order. Unused slots are padding the module
 * never calls; a host fills them with a function that fails loudly.
 *
 * Threading: the host calls PluginMain on its main thread, one message at a
 * time, and every suite function is called only from inside a message.
 *
 * Plain C so that any host can include it; the static asserts pin the layout
 * the host and the module must agree on byte for byte (64-bit, little-endian).
 */
#ifndef SELVANE_FRAME_HOST_INTERFACE_H
#define SELVANE_FRAME_HOST_INTERFACE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Scalars and handles ------------------------------------------------ */

typedef int32_t HostError; /* 0 = success; mostly four-character codes */

#define SELVANE_OPAQUE(Name) typedef struct Name##Opaque* Name
SELVANE_OPAQUE(PluginRef);
SELVANE_OPAQUE(ArtHandle);
SELVANE_OPAQUE(ArtStyleHandle);
SELVANE_OPAQUE(StyleParserHandle);
SELVANE_OPAQUE(PaintFieldHandle);
SELVANE_OPAQUE(EffectHandle);
SELVANE_OPAQUE(MenuEntryHandle);
SELVANE_OPAQUE(MenuGroupHandle);
SELVANE_OPAQUE(NotifierHandle);
SELVANE_OPAQUE(AccessHandle);
SELVANE_OPAQUE(ContextHandle);
SELVANE_OPAQUE(StringHandle);
#undef SELVANE_OPAQUE

/* A slot the module never calls. */
typedef void (*UnusedSlot)(void);

/* ---- Basic table -------------------------------------------------------- */

typedef struct BasicTable {
    /* 0: fills *suite with the table on success. */
    HostError (*AcquireHostSuite)(const char* name, int32_t version, const void** suite);
    /* 1: gives back one acquisition of name/version. */
    HostError (*ReleaseHostSuite)(const char* name, int32_t version);
} BasicTable;

/* ---- Message records (owned by the host) -------------------------------- */

typedef struct MessageHeader {
    uint8_t hostReserved[8];       /* never read by the module */
    PluginRef pluginRef;           /* the host's handle for this plug-in */
    void* instanceSlot;            /* kept by the host between calls; the module stores its object here */
    const BasicTable* basicTable;  /* valid for the duration of the call */
} MessageHeader;

typedef struct NotifierMessage {
    MessageHeader header;
    NotifierHandle notifierHandle; /* the notifier that fired */
    const char* notifierType;      /* host-owned type text */
} NotifierMessage;

typedef struct MenuMessage {
    MessageHeader header;
    MenuEntryHandle menuEntry; /* the chosen entry */
} MenuMessage;

typedef struct ScriptMessage {
    MessageHeader header;
    ArtHandle art;       /* may be null */
    StringHandle input;  /* host-owned argument text; read only */
    StringHandle output; /* host-owned; null or a host string; the host disposes of it after the call */
} ScriptMessage;

/* ---- Records that travel through the style parser ----------------------- */

typedef struct PaintParams {
    float value[8]; /* opaque to the module; always handed over as all FLT_MAX */
} PaintParams;

typedef struct ColourRecord {
    int32_t kind;   /* 6 = no colour */
    int32_t unused; /* never written by the module */
    float channel[4];
} ColourRecord;

typedef struct FillRecord {
    ColourRecord colour;
    int32_t overprint;
} FillRecord;

typedef struct StrokeRecord {
    ColourRecord colour;
    int32_t overprint;
    float width;
    float miterLimit;
    int32_t cap;
    int32_t join;
} StrokeRecord;

typedef struct MenuItemRecord {
    const char* groupName;   /* read by the host during the call only */
    StringHandle itemText;   /* owned by the caller */
} MenuItemRecord;

/* ---- Suites ------------------------------------------------------------- */
/* Each suite: its name, the version the module asks for, and its table. */

#define kAccessSuiteName "SP Access Suite"
enum { kAccessSuiteVersion = 3 };
typedef struct AccessSuite {
    HostError (*HoldPluginAccess)(PluginRef plugin, AccessHandle* out); /* 0 */
    HostError (*DropPluginAccess)(AccessHandle access);                 /* 1 */
} AccessSuite;

#define kPluginsSuiteName "SP Plug-ins Suite"
enum { kPluginsSuiteVersion = 4 };
typedef struct PluginsSuite {
    UnusedSlot unused0[23];                                                /* 0..22 */
    HostError (*SetHostPluginName)(PluginRef plugin, const char* name);   /* 23: name is copied by the host */
} PluginsSuite;

#define kNotifierSuiteName "AI Notifier Suite"
enum { kNotifierSuiteVersion = 3 };
typedef struct NotifierSuite {
    /* 0: name and type are copied by the host; out may be null. */
    HostError (*RegisterNotifier)(PluginRef plugin, const char* name, const char* type, NotifierHandle* out);
} NotifierSuite;

#define kContextSuiteName "AI Context Suite"
enum { kContextSuiteVersion = 6 };
typedef struct ContextSuite {
    UnusedSlot unused0[1];                                               /* 0 */
    HostError (*EnterHostContext)(PluginRef plugin, ContextHandle* out); /* 1 */
    HostError (*LeaveHostContext)(ContextHandle context);                /* 2 */
} ContextSuite;

#define kUserSuiteName "AI User Suite"
enum { kUserSuiteVersion = 10 };
typedef struct UserSuite {
    UnusedSlot unused0[5];                                           /* 0..4 */
    HostError (*TextToReal)(const StringHandle* text, float* value); /* 5: FLT_MAX when no number */
    UnusedSlot unused6[38];                                          /* 6..43 */
    HostError (*ShowMessageAlert)(const StringHandle* text);         /* 44 */
} UserSuite;

#define kUnicodeStringSuiteName "AI Unicode String Suite"
enum { kUnicodeStringSuiteVersion = 7 };
/* A null StringHandle is the empty string as source and as target. */
typedef struct UnicodeStringSuite {
    HostError (*NewStringFromText)(StringHandle* out, const char* text, uint64_t length, int32_t encoding); /* 0 */
    UnusedSlot unused1[2];                                                         /* 1..2 */
    HostError (*DisposeString)(StringHandle* s);                                   /* 3 */
    HostError (*AppendString)(StringHandle* target, const StringHandle* source);   /* 4 */
    UnusedSlot unused5[1];                                                         /* 5 */
    HostError (*AssignString)(StringHandle* target, const StringHandle* source);   /* 6 */
    HostError (*NewStringCopy)(StringHandle* out, const StringHandle* source);     /* 7 */
    UnusedSlot unused8[2];                                                         /* 8..9 */
    /* 10: positions and counts in UTF-16 code units; 0 when equal, not an error code. */
    int32_t (*CompareStringRanges)(const StringHandle* a, uint64_t pos, uint64_t count, const StringHandle* b,
                                   uint64_t otherPos, uint64_t otherCount);
} UnicodeStringSuite;

#define kArtSuiteName "AI Art Suite"
enum { kArtSuiteVersion = 16 };
typedef struct ArtSuite {
    UnusedSlot unused0[6];                                                       /* 0..5 */
    HostError (*ArtTypeOf)(ArtHandle art, int16_t* type);                         /* 6 */
    HostError (*ArtAttributes)(ArtHandle art, int32_t mask, int32_t* attributes); /* 7 */
    UnusedSlot unused8[1];                                                       /* 8 */
    HostError (*ArtParent)(ArtHandle art, ArtHandle* parent);                     /* 9 */
    UnusedSlot unused10[20];                                                     /* 10..29 */
    HostError (*KeyArt)(ArtHandle* key);                                          /* 30 */
    UnusedSlot unused31[4];                                                      /* 31..34 */
    HostError (*ArtIsLayerGroup)(ArtHandle art, int32_t* isLayerGroup);           /* 35 */
} ArtSuite;

#define kArtStyleSuiteName "AI Art Style Suite"
enum { kArtStyleSuiteVersion = 6 };
typedef struct ArtStyleSuite {
    UnusedSlot unused0[1];                                                            /* 0 */
    HostError (*ArtStyleOf)(ArtHandle art, ArtStyleHandle* style);                     /* 1 */
    UnusedSlot unused2[4];                                                            /* 2..5 */
    HostError (*ApplyArtStyle)(ArtHandle art, ArtStyleHandle style);                   /* 6 */
    UnusedSlot unused7[1];                                                            /* 7 */
    /* 8: *name receives a new host string the caller owns. */
    HostError (*StyleNameOf)(ArtStyleHandle style, StringHandle* name, int32_t* unnamed);
    UnusedSlot unused9[15];                                                           /* 9..23 */
    int32_t (*StyleIsUsable)(ArtStyleHandle style);                                    /* 24: non-zero = usable */
} ArtStyleSuite;

#define kArtStyleParserSuiteName "AI Art Style Parser Suite"
enum { kArtStyleParserSuiteVersion = 7 };
/* Parsers are created and disposed of by the module; styles, paint fields and effects belong to the host. */
typedef struct ArtStyleParserSuite {
    HostError (*CreateStyleParser)(StyleParserHandle* out);                              /* 0 */
    HostError (*DisposeStyleParser)(StyleParserHandle parser);                           /* 1 */
    HostError (*LoadStyleIntoParser)(StyleParserHandle parser, ArtStyleHandle style);    /* 2 */
    UnusedSlot unused3[2];                                                              /* 3..4 */
    int32_t (*PreEffectCount)(StyleParserHandle parser);                                 /* 5 */
    int32_t (*PostEffectCount)(StyleParserHandle parser);                                /* 6 */
    int32_t (*PaintCount)(StyleParserHandle parser);                                     /* 7 */
    int32_t (*PaintEffectCount)(PaintFieldHandle paint);                                 /* 8 */
    HostError (*PreEffectAt)(StyleParserHandle parser, int32_t index, EffectHandle* out);  /* 9 */
    HostError (*PostEffectAt)(StyleParserHandle parser, int32_t index, EffectHandle* out); /* 10 */
    HostError (*PaintAt)(StyleParserHandle parser, int32_t index, PaintFieldHandle* out);  /* 11 */
    HostError (*PaintEffectAt)(PaintFieldHandle paint, int32_t index, EffectHandle* out);  /* 12 */
    UnusedSlot unused13[1];                                                             /* 13 */
    HostError (*InsertPreEffect)(StyleParserHandle parser, int32_t position, EffectHandle effect); /* 14 */
    UnusedSlot unused15[1];                                                                      /* 15 */
    HostError (*InsertPaint)(StyleParserHandle parser, int32_t position, PaintFieldHandle paint);  /* 16 */
    HostError (*InsertPaintEffect)(StyleParserHandle parser, PaintFieldHandle paint, int32_t position,
                                   EffectHandle effect);                                          /* 17 */
    HostError (*DetachPreEffect)(StyleParserHandle parser, EffectHandle effect, int32_t discard);  /* 18 */
    HostError (*DetachPostEffect)(StyleParserHandle parser, EffectHandle effect, int32_t discard); /* 19 */
    HostError (*DetachPaint)(StyleParserHandle parser, PaintFieldHandle paint, int32_t discard);   /* 20 */
    HostError (*DetachPaintEffect)(StyleParserHandle parser, PaintFieldHandle paint, EffectHandle effect,
                                   int32_t discard);                                              /* 21 */
    HostError (*ClearAllEffects)(StyleParserHandle parser);                                       /* 22 */
    UnusedSlot unused23[1];                                                                      /* 23 */
    HostError (*FocusFillPaint)(StyleParserHandle parser, PaintFieldHandle* out);                 /* 24 */
    HostError (*FocusStrokePaint)(StyleParserHandle parser, PaintFieldHandle* out);               /* 25 */
    UnusedSlot unused26[1];                                                                      /* 26 */
    HostError (*SetPaintFocus)(ArtStyleHandle style, StyleParserHandle parser, PaintFieldHandle paint); /* 27 */
    int32_t (*ContentsPosition)(StyleParserHandle parser);                                             /* 28 */
    HostError (*PlaceContents)(StyleParserHandle parser, int32_t position);                            /* 29 */
    HostError (*StyleFromParser)(StyleParserHandle parser, ArtStyleHandle* out);                       /* 30 */
    UnusedSlot unused31[10];                                                                          /* 31..40 */
    int32_t (*PaintIsFill)(PaintFieldHandle paint);                                                    /* 41 */
    UnusedSlot unused42[1];                                                                           /* 42 */
    HostError (*FillOfPaint)(PaintFieldHandle paint, FillRecord* fill, PaintParams* params);          /* 43 */
    HostError (*StrokeOfPaint)(PaintFieldHandle paint, StrokeRecord* stroke, PaintParams* params);    /* 44 */
    HostError (*SetFillOfPaint)(PaintFieldHandle paint, const FillRecord* fill, const PaintParams* params); /* 45 */
    HostError (*SetStrokeOfPaint)(PaintFieldHandle paint, const StrokeRecord* stroke,
                                  const PaintParams* params);                                       /* 46 */
    UnusedSlot unused47[11];                                                                       /* 47..57 */
    /* 58: zero is always null. */
    HostError (*NewFillPaint)(const FillRecord* fill, const void* zero, const PaintParams* params, PaintFieldHandle* out);
    HostError (*NewStrokePaint)(const StrokeRecord* stroke, const PaintParams* params, PaintFieldHandle* out); /* 59 */
    UnusedSlot unused60[12];                                                                                 /* 60..71 */
    /* 72: *name is host-owned and copied at once; null reads as the empty name. */
    HostError (*EffectName)(EffectHandle effect, const char** name, int32_t* unused1, int32_t* unused2);
    UnusedSlot unused73[2];                                                 /* 73..74 */
    HostError (*EffectIsVisible)(EffectHandle effect, int32_t* visible);   /* 75 */
    UnusedSlot unused76[1];                                                 /* 76 */
    HostError (*PaintIsVisible)(PaintFieldHandle paint, int32_t* visible); /* 77 */
} ArtStyleParserSuite;

#define kMatchingArtSuiteName "AI Matching Art Suite"
enum { kMatchingArtSuiteVersion = 6 };
typedef struct MatchingArtSuite {
    /* 0: the list belongs to the host and stays valid until the next call. */
    HostError (*SelectedArtList)(ArtHandle*** list, int32_t* count);
} MatchingArtSuite;

#define kDocumentSuiteName "AI Document Suite"
enum { kDocumentSuiteVersion = 13 };
typedef struct DocumentSuite {
    UnusedSlot unused0[29];                              /* 0..28 */
    HostError (*DocumentColourModel)(int16_t* model);    /* 29 */
} DocumentSuite;

#define kMenuSuiteName "AI Menu Suite"
enum { kMenuSuiteVersion = 10 };
typedef struct MenuSuite {
    /* 0: item is read during the call only. */
    HostError (*CreateMenuEntry)(PluginRef plugin, const char* keyName, const MenuItemRecord* item, int32_t options,
                                 MenuEntryHandle* out);
    UnusedSlot unused1[18]; /* 1..18 */
    HostError (*AttachSubmenuGroup)(const char* groupName, int32_t options, MenuEntryHandle parent,
                                    MenuGroupHandle* out);                       /* 19 */
    HostError (*MenuGroupNameOf)(MenuGroupHandle group, const char** name);     /* 20: host-owned name */
    UnusedSlot unused21[3];                                                     /* 21..23 */
    HostError (*MenuGroupCount)(int32_t* count);                                /* 24 */
    HostError (*MenuGroupAt)(int32_t index, MenuGroupHandle* out);              /* 25 */
} MenuSuite;

/* Suites the module acquires and releases but never calls. */
typedef struct AcquiredOnlySuite {
    UnusedSlot unused0[1];
} AcquiredOnlySuite;

#define kFilePathSuiteName "AI File Path Suite"
enum { kFilePathSuiteVersion = 3 };
#define kFoldersSuiteName "AI Folders Suite"
enum { kFoldersSuiteVersion = 4 };
#define kBlocksSuiteName "SP Blocks Suite"
enum { kBlocksSuiteVersion = 2 };
#define kFilterSuiteName "AI Filter Suite"
enum { kFilterSuiteVersion = 3 };
#define kLiveEffectSuiteName "AI Live Effect Suite"
enum { kLiveEffectSuiteVersion = 5 };
#define kMdMemorySuiteName "AI MdMemory Suite"
enum { kMdMemorySuiteVersion = 2 };
#define kDictionarySuiteName "AI Dictionary Suite"
enum { kDictionarySuiteVersion = 7 };
#define kPathSuiteName "AI Path Suite"
enum { kPathSuiteVersion = 10 };
#define kRealMathSuiteName "AI Real Math Suite"
enum { kRealMathSuiteVersion = 2 };
#define kStringFormatUtilsSuiteName "AI String Format Utils Suite"
enum { kStringFormatUtilsSuiteVersion = 2 };

/* ---- Entry point -------------------------------------------------------- */

typedef int32_t (*PluginMainFunction)(const char* caller, const char* selector, void* message);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ---- Layout pins -------------------------------------------------------- */

#ifdef __cplusplus
#define SELVANE_STATIC_ASSERT static_assert
#else
#define SELVANE_STATIC_ASSERT _Static_assert
#endif
#define SELVANE_SLOT(Suite, field, slot) \
    SELVANE_STATIC_ASSERT(offsetof(Suite, field) == (slot) * 8, #Suite "." #field " is slot " #slot)

SELVANE_STATIC_ASSERT(sizeof(void*) == 8, "64-bit targets only");
SELVANE_STATIC_ASSERT(sizeof(MessageHeader) == 32, "MessageHeader is 32 bytes");
SELVANE_STATIC_ASSERT(offsetof(MessageHeader, pluginRef) == 8, "pluginRef at 8");
SELVANE_STATIC_ASSERT(offsetof(MessageHeader, instanceSlot) == 16, "instanceSlot at 16");
SELVANE_STATIC_ASSERT(offsetof(MessageHeader, basicTable) == 24, "basicTable at 24");
SELVANE_STATIC_ASSERT(offsetof(NotifierMessage, notifierHandle) == 32, "notifierHandle at 32");
SELVANE_STATIC_ASSERT(offsetof(NotifierMessage, notifierType) == 40, "notifierType at 40");
SELVANE_STATIC_ASSERT(offsetof(MenuMessage, menuEntry) == 32, "menuEntry at 32");
SELVANE_STATIC_ASSERT(offsetof(ScriptMessage, art) == 32, "art at 32");
SELVANE_STATIC_ASSERT(offsetof(ScriptMessage, input) == 40, "input at 40");
SELVANE_STATIC_ASSERT(offsetof(ScriptMessage, output) == 48, "output at 48");
SELVANE_STATIC_ASSERT(sizeof(PaintParams) == 32, "PaintParams is 32 bytes");
SELVANE_STATIC_ASSERT(sizeof(ColourRecord) == 24, "ColourRecord is 24 bytes");
SELVANE_STATIC_ASSERT(offsetof(ColourRecord, channel) == 8, "channels start at 8");
SELVANE_STATIC_ASSERT(sizeof(FillRecord) == 28, "FillRecord is 28 bytes");
SELVANE_STATIC_ASSERT(sizeof(StrokeRecord) == 44, "StrokeRecord is 44 bytes");
SELVANE_STATIC_ASSERT(sizeof(MenuItemRecord) == 16, "MenuItemRecord is 16 bytes");
SELVANE_STATIC_ASSERT(offsetof(MenuItemRecord, itemText) == 8, "itemText at 8");

SELVANE_SLOT(BasicTable, ReleaseHostSuite, 1);
SELVANE_SLOT(AccessSuite, DropPluginAccess, 1);
SELVANE_SLOT(PluginsSuite, SetHostPluginName, 23);
SELVANE_SLOT(NotifierSuite, RegisterNotifier, 0);
SELVANE_SLOT(ContextSuite, EnterHostContext, 1);
SELVANE_SLOT(ContextSuite, LeaveHostContext, 2);
SELVANE_SLOT(UserSuite, TextToReal, 5);
SELVANE_SLOT(UserSuite, ShowMessageAlert, 44);
SELVANE_SLOT(UnicodeStringSuite, DisposeString, 3);
SELVANE_SLOT(UnicodeStringSuite, AppendString, 4);
SELVANE_SLOT(UnicodeStringSuite, AssignString, 6);
SELVANE_SLOT(UnicodeStringSuite, NewStringCopy, 7);
SELVANE_SLOT(UnicodeStringSuite, CompareStringRanges, 10);
SELVANE_SLOT(ArtSuite, ArtTypeOf, 6);
SELVANE_SLOT(ArtSuite, ArtAttributes, 7);
SELVANE_SLOT(ArtSuite, ArtParent, 9);
SELVANE_SLOT(ArtSuite, KeyArt, 30);
SELVANE_SLOT(ArtSuite, ArtIsLayerGroup, 35);
SELVANE_SLOT(ArtStyleSuite, ArtStyleOf, 1);
SELVANE_SLOT(ArtStyleSuite, ApplyArtStyle, 6);
SELVANE_SLOT(ArtStyleSuite, StyleNameOf, 8);
SELVANE_SLOT(ArtStyleSuite, StyleIsUsable, 24);
SELVANE_SLOT(ArtStyleParserSuite, DisposeStyleParser, 1);
SELVANE_SLOT(ArtStyleParserSuite, LoadStyleIntoParser, 2);
SELVANE_SLOT(ArtStyleParserSuite, PreEffectCount, 5);
SELVANE_SLOT(ArtStyleParserSuite, PostEffectCount, 6);
SELVANE_SLOT(ArtStyleParserSuite, PaintCount, 7);
SELVANE_SLOT(ArtStyleParserSuite, PaintEffectCount, 8);
SELVANE_SLOT(ArtStyleParserSuite, PreEffectAt, 9);
SELVANE_SLOT(ArtStyleParserSuite, PostEffectAt, 10);
SELVANE_SLOT(ArtStyleParserSuite, PaintAt, 11);
SELVANE_SLOT(ArtStyleParserSuite, PaintEffectAt, 12);
SELVANE_SLOT(ArtStyleParserSuite, InsertPreEffect, 14);
SELVANE_SLOT(ArtStyleParserSuite, InsertPaint, 16);
SELVANE_SLOT(ArtStyleParserSuite, InsertPaintEffect, 17);
SELVANE_SLOT(ArtStyleParserSuite, DetachPreEffect, 18);
SELVANE_SLOT(ArtStyleParserSuite, DetachPostEffect, 19);
SELVANE_SLOT(ArtStyleParserSuite, DetachPaint, 20);
SELVANE_SLOT(ArtStyleParserSuite, DetachPaintEffect, 21);
SELVANE_SLOT(ArtStyleParserSuite, ClearAllEffects, 22);
SELVANE_SLOT(ArtStyleParserSuite, FocusFillPaint, 24);
SELVANE_SLOT(ArtStyleParserSuite, FocusStrokePaint, 25);
SELVANE_SLOT(ArtStyleParserSuite, SetPaintFocus, 27);
SELVANE_SLOT(ArtStyleParserSuite, ContentsPosition, 28);
SELVANE_SLOT(ArtStyleParserSuite, PlaceContents, 29);
SELVANE_SLOT(ArtStyleParserSuite, StyleFromParser, 30);
SELVANE_SLOT(ArtStyleParserSuite, PaintIsFill, 41);
SELVANE_SLOT(ArtStyleParserSuite, FillOfPaint, 43);
SELVANE_SLOT(ArtStyleParserSuite, StrokeOfPaint, 44);
SELVANE_SLOT(ArtStyleParserSuite, SetFillOfPaint, 45);
SELVANE_SLOT(ArtStyleParserSuite, SetStrokeOfPaint, 46);
SELVANE_SLOT(ArtStyleParserSuite, NewFillPaint, 58);
SELVANE_SLOT(ArtStyleParserSuite, NewStrokePaint, 59);
SELVANE_SLOT(ArtStyleParserSuite, EffectName, 72);
SELVANE_SLOT(ArtStyleParserSuite, EffectIsVisible, 75);
SELVANE_SLOT(ArtStyleParserSuite, PaintIsVisible, 77);
SELVANE_SLOT(MatchingArtSuite, SelectedArtList, 0);
SELVANE_SLOT(DocumentSuite, DocumentColourModel, 29);
SELVANE_SLOT(MenuSuite, AttachSubmenuGroup, 19);
SELVANE_SLOT(MenuSuite, MenuGroupNameOf, 20);
SELVANE_SLOT(MenuSuite, MenuGroupCount, 24);
SELVANE_SLOT(MenuSuite, MenuGroupAt, 25);

#undef SELVANE_SLOT

#endif /* SELVANE_FRAME_HOST_INTERFACE_H */
