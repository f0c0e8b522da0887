// Written in TypeScript and compiled to the engine's JavaScript with tsc (see "The typed route" in
// docs/scripting.md): `let`, `const`, arrow functions, template strings, for...of and a class.
//
// Gives every selected object whose focused fill is hidden the focus on its topmost visible fill,
// then prints a line per object. The art names given after `--` are used instead of the selection.

class FillSummary {
  readonly visible: number[] = [];
  hidden = 0;

  constructor(readonly art: SelvaneArt) {
    this.art.appearance.paints.forEach((paint, index) => {
      if (!("fill" in paint)) return;
      if (paint.visible) this.visible.push(index);
      else this.hidden++;
    });
  }

  // The fill with the focus: the one the appearance names, or else the topmost fill.
  focusedFill(): number {
    const appearance = this.art.appearance;
    if (appearance.focusFill >= 0) return appearance.focusFill;
    for (let index = 0; index < appearance.paints.length; index++) {
      if ("fill" in appearance.paints[index]) return index;
    }
    return -1;
  }
}

function named(name: string): SelvaneArt {
  const art = document.art(name);
  if (art === null) throw new Error(`no art is named '${name}'`);
  return art;
}

const targets: SelvaneArt[] = args.length > 0 ? args.map(named) : document.selection;

for (const art of targets) {
  const summary = new FillSummary(art);
  const focused = summary.focusedFill();
  const focusedIsHidden = focused >= 0 && !art.appearance.paints[focused].visible;
  let action = "kept the focus";
  if (focusedIsHidden && summary.visible.length > 0) {
    send("focusPaint", summary.visible[0], art);
    action = `moved the focus from fill ${focused} to fill ${summary.visible[0]}`;
  } else if (focusedIsHidden) {
    action = "has no visible fill to focus";
  }
  print(`${art.name}: ${summary.visible.length} visible fill(s), ${summary.hidden} hidden: ${action}`);
}
