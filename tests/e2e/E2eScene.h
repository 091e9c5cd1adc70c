#pragma once
// The scene the end-to-end test opens: a lit lathe-like mesh, a sprite, a
// label that must shrink to fit, a scroll view and a button. Registered only
// by the test's own program, under the name "E2eTestScene".
//
// It prints, on stdout, lines the test reads:
//   e2e: probe NAME X Y    a window pixel (top-left origin) worth checking
//   e2e: bestfit N         the size the label's best fit chose
//   e2e: ready             the layout is on screen; clicks may come
//   e2e: clicked           the button's handler ran
// and quits a few frames after the click.

void RegisterE2eScene();
