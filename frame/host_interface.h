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

/* ---- Message records (owned by the host) -------------------------------- */

typedef struct BasicTable BasicTable; /* listed with the suites below */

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

/* ---- How a suite is described -------------------------------------------- */
/*
 * Every table below is written once, as a list of the slots the module calls:
 *
 *   X(Suite, place, slot, name, result, (parameters), answer, output)
 *
 * place   NEXT when the slot follows the previous one (or is slot 0), AT when
 *         unused slots come before it; the generated struct pads them.
 * answer  Code: the result is an error code (0 = success).
 *         CountOrFlag: the result is a count or a yes/no flag; a failing host
 *         answers 0, "nothing there" or "no".
 * output  NoOutput, CallerOwns (the module must give it back: dispose, drop,
 *         leave) or HostOwns (the host keeps it; the module only borrows it).
 *
 * From each list come the struct (field order = slot order), the layout pins
 * and, for C++ readers, the table of call sites in host_call_table.h.
 */

#ifdef __cplusplus
#define SELVANE_STATIC_ASSERT static_assert
#else
#define SELVANE_STATIC_ASSERT _Static_assert
#endif

/* Suite_from_name is one past the previous slot, so the padding before name is slot - from. */
#define SELVANE_SLOT_ORDER(S, place, slot, name, result, params, answer, output) \
    S##_from_##name, S##_slot_##name = (slot),
#define SELVANE_PAD_NEXT(S, name)
#define SELVANE_PAD_AT(S, name) UnusedSlot unusedBefore##name[S##_slot_##name - S##_from_##name];
#define SELVANE_SLOT_FIELD(S, place, slot, name, result, params, answer, output) \
    SELVANE_PAD_##place(S, name) result(*name) params;
#define SELVANE_SLOT_PIN(S, place, slot, name, result, params, answer, output) \
    SELVANE_STATIC_ASSERT(offsetof(S, name) == (slot) * 8, #S "." #name " is slot " #slot);
#define SELVANE_SUITE(S, LIST)                                                                   \
    enum { LIST(SELVANE_SLOT_ORDER, S) S##_slotEnd };                                            \
    typedef struct S {                                                                           \
        LIST(SELVANE_SLOT_FIELD, S)                                                              \
    } S;                                                                                         \
    LIST(SELVANE_SLOT_PIN, S)                                                                    \
    SELVANE_STATIC_ASSERT(sizeof(S) == S##_slotEnd * 8, #S " ends with its last slot the module calls")

/* ---- Basic table -------------------------------------------------------- */

#define SELVANE_BASIC_TABLE(X, S)                                                                       \
    /* fills *suite with the table on success */                                                        \
    X(S, NEXT, 0, AcquireHostSuite, HostError, (const char* name, int32_t version, const void** suite), \
      Code, HostOwns)                                                                                   \
    /* gives back one acquisition of name/version */                                                    \
    X(S, NEXT, 1, ReleaseHostSuite, HostError, (const char* name, int32_t version), Code, NoOutput)
SELVANE_SUITE(BasicTable, SELVANE_BASIC_TABLE);

/* ---- Suites ------------------------------------------------------------- */
/* Each suite: its name, the version the module asks for, and its slots. */

#define kAccessSuiteName "SP Access Suite"
enum { kAccessSuiteVersion = 3 };
#define SELVANE_ACCESS_SUITE(X, S)                                                                     \
    X(S, NEXT, 0, HoldPluginAccess, HostError, (PluginRef plugin, AccessHandle* out), Code, CallerOwns) \
    X(S, NEXT, 1, DropPluginAccess, HostError, (AccessHandle access), Code, NoOutput)
SELVANE_SUITE(AccessSuite, SELVANE_ACCESS_SUITE);

#define kPluginsSuiteName "SP Plug-ins Suite"
enum { kPluginsSuiteVersion = 4 };
#define SELVANE_PLUGINS_SUITE(X, S)               \
    /* name is copied by the host */              \
    X(S, AT, 23, SetHostPluginName, HostError, (PluginRef plugin, const char* name), Code, NoOutput)
SELVANE_SUITE(PluginsSuite, SELVANE_PLUGINS_SUITE);

#define kNotifierSuiteName "AI Notifier Suite"
enum { kNotifierSuiteVersion = 3 };
#define SELVANE_NOTIFIER_SUITE(X, S)                                                                  \
    /* name and type are copied by the host; out may be null */                                      \
    X(S, NEXT, 0, RegisterNotifier, HostError,                                                        \
      (PluginRef plugin, const char* name, const char* type, NotifierHandle* out), Code, HostOwns)
SELVANE_SUITE(NotifierSuite, SELVANE_NOTIFIER_SUITE);

#define kContextSuiteName "AI Context Suite"
enum { kContextSuiteVersion = 6 };
#define SELVANE_CONTEXT_SUITE(X, S)                                                                   \
    X(S, AT, 1, EnterHostContext, HostError, (PluginRef plugin, ContextHandle* out), Code, CallerOwns) \
    X(S, NEXT, 2, LeaveHostContext, HostError, (ContextHandle context), Code, NoOutput)
SELVANE_SUITE(ContextSuite, SELVANE_CONTEXT_SUITE);

#define kUserSuiteName "AI User Suite"
enum { kUserSuiteVersion = 10 };
#define SELVANE_USER_SUITE(X, S)                                                                  \
    /* FLT_MAX when no number */                                                                  \
    X(S, AT, 5, TextToReal, HostError, (const StringHandle* text, float* value), Code, NoOutput) \
    X(S, AT, 44, ShowMessageAlert, HostError, (const StringHandle* text), Code, NoOutput)
SELVANE_SUITE(UserSuite, SELVANE_USER_SUITE);

#define kUnicodeStringSuiteName "AI Unicode String Suite"
enum { kUnicodeStringSuiteVersion = 7 };
/* A null StringHandle is the empty string as source and as target. */
#define SELVANE_UNICODE_STRING_SUITE(X, S)                                                                        \
    X(S, NEXT, 0, NewStringFromText, HostError,                                                                   \
      (StringHandle * out, const char* text, uint64_t length, int32_t encoding), Code, CallerOwns)                \
    X(S, AT, 3, DisposeString, HostError, (StringHandle * s), Code, NoOutput)                                    \
    X(S, NEXT, 4, AppendString, HostError, (StringHandle * target, const StringHandle* source), Code, NoOutput)  \
    X(S, AT, 6, AssignString, HostError, (StringHandle * target, const StringHandle* source), Code, NoOutput)    \
    X(S, NEXT, 7, NewStringCopy, HostError, (StringHandle * out, const StringHandle* source), Code, CallerOwns)  \
    /* positions and counts in UTF-16 code units; 0 when equal */                                                \
    X(S, AT, 10, CompareStringRanges, int32_t,                                                                    \
      (const StringHandle* a, uint64_t pos, uint64_t count, const StringHandle* b, uint64_t otherPos,             \
       uint64_t otherCount),                                                                                      \
      CountOrFlag, NoOutput)
SELVANE_SUITE(UnicodeStringSuite, SELVANE_UNICODE_STRING_SUITE);

#define kArtSuiteName "AI Art Suite"
enum { kArtSuiteVersion = 16 };
#define SELVANE_ART_SUITE(X, S)                                                                           \
    X(S, AT, 6, ArtTypeOf, HostError, (ArtHandle art, int16_t* type), Code, NoOutput)                     \
    X(S, NEXT, 7, ArtAttributes, HostError, (ArtHandle art, int32_t mask, int32_t* attributes), Code,    \
      NoOutput)                                                                                           \
    X(S, AT, 9, ArtParent, HostError, (ArtHandle art, ArtHandle* parent), Code, HostOwns)                \
    X(S, AT, 30, KeyArt, HostError, (ArtHandle * key), Code, HostOwns)                                   \
    X(S, AT, 35, ArtIsLayerGroup, HostError, (ArtHandle art, int32_t* isLayerGroup), Code, NoOutput)
SELVANE_SUITE(ArtSuite, SELVANE_ART_SUITE);

#define kArtStyleSuiteName "AI Art Style Suite"
enum { kArtStyleSuiteVersion = 6 };
#define SELVANE_ART_STYLE_SUITE(X, S)                                                                       \
    X(S, AT, 1, ArtStyleOf, HostError, (ArtHandle art, ArtStyleHandle * style), Code, HostOwns)            \
    X(S, AT, 6, ApplyArtStyle, HostError, (ArtHandle art, ArtStyleHandle style), Code, NoOutput)           \
    /* *name receives a new host string the caller owns */                                                 \
    X(S, AT, 8, StyleNameOf, HostError, (ArtStyleHandle style, StringHandle * name, int32_t * unnamed),    \
      Code, CallerOwns)                                                                                     \
    /* non-zero = usable */                                                                                 \
    X(S, AT, 24, StyleIsUsable, int32_t, (ArtStyleHandle style), CountOrFlag, NoOutput)
SELVANE_SUITE(ArtStyleSuite, SELVANE_ART_STYLE_SUITE);

#define kArtStyleParserSuiteName "AI Art Style Parser Suite"
enum { kArtStyleParserSuiteVersion = 7 };
/* Parsers are created and disposed of by the module; styles, paint fields and effects belong to the host. */
#define SELVANE_ART_STYLE_PARSER_SUITE(X, S)                                                                      \
    X(S, NEXT, 0, CreateStyleParser, HostError, (StyleParserHandle * out), Code, CallerOwns)                     \
    X(S, NEXT, 1, DisposeStyleParser, HostError, (StyleParserHandle parser), Code, NoOutput)                     \
    X(S, NEXT, 2, LoadStyleIntoParser, HostError, (StyleParserHandle parser, ArtStyleHandle style), Code,        \
      NoOutput)                                                                                                   \
    X(S, AT, 5, PreEffectCount, int32_t, (StyleParserHandle parser), CountOrFlag, NoOutput)                      \
    X(S, NEXT, 6, PostEffectCount, int32_t, (StyleParserHandle parser), CountOrFlag, NoOutput)                   \
    X(S, NEXT, 7, PaintCount, int32_t, (StyleParserHandle parser), CountOrFlag, NoOutput)                        \
    X(S, NEXT, 8, PaintEffectCount, int32_t, (PaintFieldHandle paint), CountOrFlag, NoOutput)                    \
    X(S, NEXT, 9, PreEffectAt, HostError, (StyleParserHandle parser, int32_t index, EffectHandle * out), Code,   \
      HostOwns)                                                                                                   \
    X(S, NEXT, 10, PostEffectAt, HostError, (StyleParserHandle parser, int32_t index, EffectHandle * out), Code, \
      HostOwns)                                                                                                   \
    X(S, NEXT, 11, PaintAt, HostError, (StyleParserHandle parser, int32_t index, PaintFieldHandle * out), Code,  \
      HostOwns)                                                                                                   \
    X(S, NEXT, 12, PaintEffectAt, HostError, (PaintFieldHandle paint, int32_t index, EffectHandle * out), Code,  \
      HostOwns)                                                                                                   \
    X(S, AT, 14, InsertPreEffect, HostError, (StyleParserHandle parser, int32_t position, EffectHandle effect),  \
      Code, NoOutput)                                                                                             \
    X(S, AT, 16, InsertPaint, HostError, (StyleParserHandle parser, int32_t position, PaintFieldHandle paint),   \
      Code, NoOutput)                                                                                             \
    X(S, NEXT, 17, InsertPaintEffect, HostError,                                                                  \
      (StyleParserHandle parser, PaintFieldHandle paint, int32_t position, EffectHandle effect), Code, NoOutput) \
    X(S, NEXT, 18, DetachPreEffect, HostError, (StyleParserHandle parser, EffectHandle effect, int32_t discard), \
      Code, NoOutput)                                                                                             \
    X(S, NEXT, 19, DetachPostEffect, HostError,                                                                   \
      (StyleParserHandle parser, EffectHandle effect, int32_t discard), Code, NoOutput)                          \
    X(S, NEXT, 20, DetachPaint, HostError, (StyleParserHandle parser, PaintFieldHandle paint, int32_t discard),  \
      Code, NoOutput)                                                                                             \
    X(S, NEXT, 21, DetachPaintEffect, HostError,                                                                  \
      (StyleParserHandle parser, PaintFieldHandle paint, EffectHandle effect, int32_t discard), Code, NoOutput)  \
    X(S, NEXT, 22, ClearAllEffects, HostError, (StyleParserHandle parser), Code, NoOutput)                       \
    X(S, AT, 24, FocusFillPaint, HostError, (StyleParserHandle parser, PaintFieldHandle * out), Code, HostOwns)  \
    X(S, NEXT, 25, FocusStrokePaint, HostError, (StyleParserHandle parser, PaintFieldHandle * out), Code,        \
      HostOwns)                                                                                                   \
    X(S, AT, 27, SetPaintFocus, HostError,                                                                        \
      (ArtStyleHandle style, StyleParserHandle parser, PaintFieldHandle paint), Code, NoOutput)                  \
    X(S, NEXT, 28, ContentsPosition, int32_t, (StyleParserHandle parser), CountOrFlag, NoOutput)                 \
    X(S, NEXT, 29, PlaceContents, HostError, (StyleParserHandle parser, int32_t position), Code, NoOutput)       \
    X(S, NEXT, 30, StyleFromParser, HostError, (StyleParserHandle parser, ArtStyleHandle * out), Code, HostOwns) \
    X(S, AT, 41, PaintIsFill, int32_t, (PaintFieldHandle paint), CountOrFlag, NoOutput)                          \
    X(S, AT, 43, FillOfPaint, HostError, (PaintFieldHandle paint, FillRecord * fill, PaintParams * params),      \
      Code, NoOutput)                                                                                             \
    X(S, NEXT, 44, StrokeOfPaint, HostError,                                                                      \
      (PaintFieldHandle paint, StrokeRecord * stroke, PaintParams * params), Code, NoOutput)                     \
    X(S, NEXT, 45, SetFillOfPaint, HostError,                                                                     \
      (PaintFieldHandle paint, const FillRecord* fill, const PaintParams* params), Code, NoOutput)               \
    X(S, NEXT, 46, SetStrokeOfPaint, HostError,                                                                   \
      (PaintFieldHandle paint, const StrokeRecord* stroke, const PaintParams* params), Code, NoOutput)           \
    /* zero is always null */                                                                                     \
    X(S, AT, 58, NewFillPaint, HostError,                                                                         \
      (const FillRecord* fill, const void* zero, const PaintParams* params, PaintFieldHandle* out), Code,        \
      HostOwns)                                                                                                   \
    X(S, NEXT, 59, NewStrokePaint, HostError,                                                                     \
      (const StrokeRecord* stroke, const PaintParams* params, PaintFieldHandle* out), Code, HostOwns)            \
    /* *name is host-owned and copied at once; null reads as the empty name */                                   \
    X(S, AT, 72, EffectName, HostError,                                                                           \
      (EffectHandle effect, const char** name, int32_t* unused1, int32_t* unused2), Code, HostOwns)              \
    X(S, AT, 75, EffectIsVisible, HostError, (EffectHandle effect, int32_t * visible), Code, NoOutput)          \
    X(S, AT, 77, PaintIsVisible, HostError, (PaintFieldHandle paint, int32_t * visible), Code, NoOutput)
SELVANE_SUITE(ArtStyleParserSuite, SELVANE_ART_STYLE_PARSER_SUITE);

#define kMatchingArtSuiteName "AI Matching Art Suite"
enum { kMatchingArtSuiteVersion = 6 };
#define SELVANE_MATCHING_ART_SUITE(X, S)                                          \
    /* the list belongs to the host and stays valid until the next call */       \
    X(S, NEXT, 0, SelectedArtList, HostError, (ArtHandle * **list, int32_t * count), Code, HostOwns)
SELVANE_SUITE(MatchingArtSuite, SELVANE_MATCHING_ART_SUITE);

#define kDocumentSuiteName "AI Document Suite"
enum { kDocumentSuiteVersion = 13 };
#define SELVANE_DOCUMENT_SUITE(X, S) \
    X(S, AT, 29, DocumentColourModel, HostError, (int16_t * model), Code, NoOutput)
SELVANE_SUITE(DocumentSuite, SELVANE_DOCUMENT_SUITE);

#define kMenuSuiteName "AI Menu Suite"
enum { kMenuSuiteVersion = 10 };
#define SELVANE_MENU_SUITE(X, S)                                                                                \
    /* item is read during the call only */                                                                    \
    X(S, NEXT, 0, CreateMenuEntry, HostError,                                                                   \
      (PluginRef plugin, const char* keyName, const MenuItemRecord* item, int32_t options, MenuEntryHandle* out), \
      Code, HostOwns)                                                                                           \
    X(S, AT, 19, AttachSubmenuGroup, HostError,                                                                 \
      (const char* groupName, int32_t options, MenuEntryHandle parent, MenuGroupHandle* out), Code, HostOwns)  \
    /* host-owned name */                                                                                       \
    X(S, NEXT, 20, MenuGroupNameOf, HostError, (MenuGroupHandle group, const char** name), Code, HostOwns)     \
    X(S, AT, 24, MenuGroupCount, HostError, (int32_t * count), Code, NoOutput)                                 \
    X(S, NEXT, 25, MenuGroupAt, HostError, (int32_t index, MenuGroupHandle * out), Code, HostOwns)
SELVANE_SUITE(MenuSuite, SELVANE_MENU_SUITE);

/* Every suite the module calls, in the order the call-site table lists them. */
#define SELVANE_CALLED_SUITES(SUITE)                      \
    SUITE(BasicTable, SELVANE_BASIC_TABLE)                \
    SUITE(AccessSuite, SELVANE_ACCESS_SUITE)              \
    SUITE(PluginsSuite, SELVANE_PLUGINS_SUITE)            \
    SUITE(NotifierSuite, SELVANE_NOTIFIER_SUITE)          \
    SUITE(ContextSuite, SELVANE_CONTEXT_SUITE)            \
    SUITE(UserSuite, SELVANE_USER_SUITE)                  \
    SUITE(UnicodeStringSuite, SELVANE_UNICODE_STRING_SUITE) \
    SUITE(ArtSuite, SELVANE_ART_SUITE)                    \
    SUITE(ArtStyleSuite, SELVANE_ART_STYLE_SUITE)         \
    SUITE(MatchingArtSuite, SELVANE_MATCHING_ART_SUITE)   \
    SUITE(DocumentSuite, SELVANE_DOCUMENT_SUITE)          \
    SUITE(MenuSuite, SELVANE_MENU_SUITE)                  \
    SUITE(ArtStyleParserSuite, SELVANE_ART_STYLE_PARSER_SUITE)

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


#endif /* SELVANE_FRAME_HOST_INTERFACE_H */
