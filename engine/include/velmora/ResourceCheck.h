#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vm {

/// What `velmora --check-resources` found under the resource directory.
struct ResourceReport {
  /// Templates checked.
  int templates = 0;
  /// Sprite files (.svg, .png) checked.
  int sprites = 0;
  /// Sound files (.wav, .ogg) checked.
  int sounds = 0;
  /// One line per problem, naming the resource (and the node path for templates).
  std::vector<std::string> problems;
  /// True when nothing was found wrong.
  bool ok() const { return problems.empty(); }
};

/// Validates every packaged resource: each template (outside config/ and style/) with
/// Templates::check, the text-style sheet, each sprite (.svg, .png: size limits first) and each
/// sound (.wav, .ogg) by its file structure, then the checks registered through
/// App::addResourceCheck.
class ResourceCheck {
 public:
  /// Decodes one file fully; returns "" or what is wrong. The render and audio layers may
  /// install one to go beyond the structural checks.
  using Decoder = std::function<std::string(const std::string& file)>;

  /// Checks the resource directory of the current settings.
  static ResourceReport run();
  /// Decodes each sprite that passed the structural check (null: none). A decoder that throws
  /// is logged and the file passes.
  static void setSpriteDecoder(Decoder decoder);
  /// Decodes each sound that passed the structural check (null: none). A decoder that throws
  /// is logged and the file passes.
  static void setSoundDecoder(Decoder decoder);

  /// Structural checks of single files; "" when fine, else the problem.
  static std::string checkSvg(const std::string& file);
  /// A PNG: signature, IHDR first with a non-zero size, chunks within the file, image data, IEND.
  static std::string checkPng(const std::string& file);
  /// A WAV: RIFF/WAVE header, a PCM or float format chunk (1-8 channels; 8, 16, 24 or 32
  /// bits; a sample rate) before the data chunk, every chunk within the file.
  static std::string checkWav(const std::string& file);
  /// An Ogg: a whole first page that begins a Vorbis or Opus stream.
  static std::string checkOgg(const std::string& file);
};

}  // namespace vm
