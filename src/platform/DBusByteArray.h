#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sdbus {
class Message;
}

namespace orvex::platform {

// sdbus-c++ moves a byte array ("ay") through the message one element at a time; these move it as one block, which
// for a document of megabytes is the difference between milliseconds and seconds on both ends of the bus.
// Both raise sdbus::Error when the message does not take or hold the array.
void appendByteArray(sdbus::Message& message, const void* data, std::size_t size);
// The next byte array of message, as a view into the message: valid while the message lives.
std::basic_string_view<std::uint8_t> readByteArray(sdbus::Message& message);

} // namespace orvex::platform
