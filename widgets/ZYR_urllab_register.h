// Makes the hyperlink label known to the form-resource reader.
#pragma once

namespace zyr {

void RegisterUrlLabComponents();

} // namespace zyr
