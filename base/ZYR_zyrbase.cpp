#include "base/ZYR_zyrbase.h"

namespace zyr {

EZYRError::~EZYRError() = default;

std::string ComponentErrorText(const TComponent &c, const std::string &problem) {
  return "Component \"" + c.Name() + "\": " + problem;
}

std::string ClassErrorText(const std::string &className, const std::string &problem) {
  return "Class " + className + ": " + problem;
}

std::string ErrorText(const TObject *Sender, const std::string &problem) {
  if (Sender == nullptr)
    return problem;
  if (auto *c = dynamic_cast<const TComponent *>(Sender))
    return ComponentErrorText(*c, problem);
  return ClassErrorText(Sender->ClassName(), problem);
}

} // namespace zyr
