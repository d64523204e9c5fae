#pragma once
// The sound of a splash video, played beside its pictures by whoever has the sound
// engine; it stops when this goes.
namespace qv {

class SplashSound {
 public:
  virtual ~SplashSound() = default;
  // From the beginning, also again when the video loops.
  virtual void Start() = 0;
};

}  // namespace qv
