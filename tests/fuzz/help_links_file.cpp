// ctest-label: controls_panels
// The help-links file: any text read as the file, any link name looked up
// in it; the topic it names becomes a page path that never leaves the help
// pages folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "controls/panels/help_links.h"
#include "platform/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first line names the link; the rest is the file.
  const size_t end = bytes.find('\n');
  const std::string link(bytes.substr(0, end == std::string_view::npos ? 0 : end));
  const std::string_view text = end == std::string_view::npos ? bytes : bytes.substr(end + 1);
  const std::string topic = zn::GetProfileValue(text, zn::kHelpLinksSection, link).value_or(std::string());
  const std::string page = zn::HelpTopicFile("/help/pages/", zn::MakeHelpTopic(topic));
  if (!page.empty() && (page.rfind("/help/pages/", 0) != 0 || page.find("/../") != std::string::npos))
    std::abort();
  return 0;
}
