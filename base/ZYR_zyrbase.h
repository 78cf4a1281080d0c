// The floor of the library: the exception class and its message convention.
#pragma once

#include <string>

#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"

namespace zyr {

// Base of the library's exceptions; every unit derives its own class.
class ZYRCORE_EXPORT EZYRError : public Exception {
public:
  using Exception::Exception;
  ~EZYRError() override;
};

// Message texts of the library:
//   a component:      Component "Name": problem
//   any other class:  Class TName: problem
//   no object:        problem
ZYRCORE_EXPORT std::string ComponentErrorText(const TComponent &c, const std::string &problem);
ZYRCORE_EXPORT std::string ClassErrorText(const std::string &className, const std::string &problem);
// Picks the form by what Sender is (nullptr gives the problem alone).
ZYRCORE_EXPORT std::string ErrorText(const TObject *Sender, const std::string &problem);

// Throws E with the message ErrorText(Sender, problem).
template <typename E> [[noreturn]] void RaiseError(const TObject *Sender, const std::string &problem) {
  throw E(ErrorText(Sender, problem));
}

} // namespace zyr
