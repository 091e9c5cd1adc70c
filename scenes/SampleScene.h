#pragma once
// The game scene: the lathe with the log, the carving controller and its
// marks, and the quad that shows the target silhouette.
//
// World layout (the camera sees x -2.81..2.81, y -5..5 in portrait):
//   log axis at y = 1.5, log 4.5 long (x -2.25..2.25) and 1.5 in radius;
//   the target quad as tall as the log is long, centred on the axis, in front;
//   tools come in at ToolInstantiatePoint, below the log.

void BuildSampleScene();
