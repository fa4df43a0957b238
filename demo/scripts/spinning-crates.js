// Replaces the demo's own script: the three crates on the ground spin, each at its own speed,
// and the panel at the top left counts the frames drawn.
// Run it with: build/bin/helixpane-demo -windowed -script:demo/scripts/spinning-crates.js
var frames = 0;
function spinCrates() {
  frames += 1;
  for (var i = 0; i < 3; ++i) {
    var crate = hxpGetSceneNodeFromId(20 + i);
    if (!crate)
      continue;
    var rotation = hxpGetSceneNodeProperty(crate, 'Rotation');
    hxpSetSceneNodeProperty(crate, 'Rotation', new vector3d(rotation.x, rotation.y + 1 + i, rotation.z));
  }
  var panel = hxpGetSceneNodeFromId(70);
  if (panel)
    hxpSetSceneNodeProperty(panel, 'Text', 'Frames drawn: ' + frames);
}
hxpRegisterOnFrameEvent(spinCrates);
