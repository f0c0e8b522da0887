// The world of a selvane-host JavaScript program (docs/scripting.md), typed for editors and for tsc.
// Compile with a tsconfig.json like examples/tsconfig.json: ECMAScript 5 target and library and no
// browser library, whose `document` and `print` are other things.

// The module's script commands, from its one list of commands. A test fails when this list and the
// module's differ; SELVANE_UPDATE_TYPINGS=1 with that test (cli.Typings.*) writes it anew. A name
// outside the list still reaches the module from JavaScript; in TypeScript, say so with a cast
// (`send(name as SelvaneCommand)`).
// BEGIN COMMAND NAMES
type SelvaneCommand =
  | "getKeyObject"
  | "getArtType"
  | "getGraphicStyleName"
  | "getStyleString"
  | "addFill"
  | "addStroke"
  | "removePaint"
  | "movePaintTop"
  | "movePaintUp"
  | "movePaintBottom"
  | "movePaintDown"
  | "moveContentsTop"
  | "moveContentsBottom"
  | "moveContentsUp"
  | "moveContentsDown"
  | "moveLastEffectToPaint"
  | "focusPaint"
  | "removeAllEffects"
  | "removeEffectsOfPaint"
  | "copyStyle"
  | "pasteStyle";
// END COMMAND NAMES

/** A colour: the host's colour kind and four channel values. Kind 6 is no colour. */
interface SelvaneColour {
  kind: number;
  channels: number[];
}

/** An effect before or after the paints, or of one fill or stroke. */
interface SelvaneEffect {
  /** null for an effect whose name the host hands out as a null pointer. */
  name: string | null;
  visible: boolean;
}

interface SelvanePaintCommon {
  visible: boolean;
  overprint: number;
  /** Eight numbers travelling with the paint. */
  params: number[];
  effects: SelvaneEffect[];
}

interface SelvaneFill extends SelvanePaintCommon {
  fill: SelvaneColour;
}

interface SelvaneStroke extends SelvanePaintCommon {
  stroke: SelvaneColour;
  width: number;
  miterLimit: number;
  cap: number;
  join: number;
}

/** A fill has `fill`, a stroke `stroke`: `"fill" in paint` tells them apart. */
type SelvanePaint = SelvaneFill | SelvaneStroke;

/** An art's appearance as the document format writes it, every key present; a copy. */
interface SelvaneAppearance {
  styleName: string;
  unnamed: boolean;
  pre: SelvaneEffect[];
  /** From the top: paints[i] is the paint that index i of the commands names. */
  paints: SelvanePaint[];
  /** Where the contents sit: 0 above every paint, paints.length below every paint. */
  contents: number;
  /** Index of the fill with the focus, or -1 (the topmost fill has it). */
  focusFill: number;
  focusStroke: number;
  post: SelvaneEffect[];
}

/** One object per art: the same object each time. Every property is read from the host when read. */
interface SelvaneArt {
  readonly name: string;
  /** The host's art type code. */
  readonly type: number;
  readonly parent: SelvaneArt | null;
  /** The arts whose parent it is, in document order. */
  readonly children: SelvaneArt[];
  readonly layerGroup: boolean;
  readonly fullySelected: boolean;
  readonly appearance: SelvaneAppearance;
  /** The art's name. */
  toString(): string;
}

/** An art object or an art's name. */
type SelvaneArtReference = SelvaneArt | string;

interface SelvaneDocument {
  /** The art of that name, or null. */
  art(name: string): SelvaneArt | null;
  /** Every art, in document order (a fresh array on each read). */
  readonly arts: SelvaneArt[];
  /** The selected arts, in the host's selection order. */
  readonly selection: SelvaneArt[];
  readonly keyObject: SelvaneArt | null;
  /** Replaces the selection; an unknown name throws and leaves the selection as it was. */
  select(arts: SelvaneArtReference[]): void;
  /** null clears the key object. */
  setKeyObject(art: SelvaneArtReference | null): void;
  /**
   * Puts the document back as it was loaded: the module is shut down and started again in a fresh
   * host, so its style clipboard is empty; art objects stay the same objects.
   */
  reset(): void;
}

/** What sendWithCode() hands back. */
interface SelvaneCommandResult {
  answer: string;
  /** The module's result code: 0, or a host error code such as 0x484E444C ('HNDL'). */
  code: number;
}

/** What send() throws when the module answers with a non-zero result code. */
interface SelvaneCommandError extends Error {
  code: number;
  answer: string;
}

/**
 * Sends a command to the module and returns its answer (getStyleString's lines end in "\r").
 * `argument` is converted with String; `art` left out means the key object, or else the first art;
 * null means no art at all. Throws a SelvaneCommandError when the module answers non-zero.
 */
declare function send(command: SelvaneCommand, argument?: unknown, art?: SelvaneArtReference | null): string;

/** As send(), but a non-zero result code is handed back instead of thrown. */
declare function sendWithCode(
  command: SelvaneCommand,
  argument?: unknown,
  art?: SelvaneArtReference | null,
): SelvaneCommandResult;

/** Writes the values, converted to strings and separated by blanks, as one line on standard output. */
declare function print(...values: unknown[]): void;

/** Throws an Error named AssertionError with `message` when `condition` is false. */
declare function assert(condition: unknown, message?: string): asserts condition;

declare const document: SelvaneDocument;

/** The words after `--` on selvane-host's command line. */
declare const args: string[];

declare const console: {
  /** As print(). */
  log(...values: unknown[]): void;
  info(...values: unknown[]): void;
  /** As print(), on standard error. */
  warn(...values: unknown[]): void;
  error(...values: unknown[]): void;
};
