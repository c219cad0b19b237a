// Runtime helpers that SDL2's audio calls from its inline JavaScript, where the linker cannot see
// them: one empty function that depends on them keeps them in the build (WebMain calls it).
mergeInto(LibraryManager.library, {
  sugar_keep_audio_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  sugar_keep_audio_helpers: function() {},
});
