/*
 * Moves byte arrays into and out of D-Bus messages by calling sd-bus on the handle inside the
 * sdbus-c++ object. Negative sd-bus results are negated errno values, hence the sign change before
 * createError.
 */
#include "platform/DBusByteArray.h"

#include <sdbus-c++/Error.h>
#include <sdbus-c++/Message.h>
#include <systemd/sd-bus.h>

#include <cerrno>

namespace orvex::platform {

namespace {

// The message's sd-bus handle, which sdbus-c++ keeps as a protected member.
struct RawMessage : sdbus::Message {
    static sd_bus_message* of(sdbus::Message& message)
    {
        // Naming the member through the derived struct satisfies the protected access rule, yet
        // the pointer applies to any sdbus::Message, so the message need not be a RawMessage.
        return static_cast<sd_bus_message*>(message.*(&RawMessage::msg_));
    }
};

} // namespace

void appendByteArray(sdbus::Message& message, const void* data, std::size_t size)
{
    const int result = sd_bus_message_append_array(RawMessage::of(message), 'y', data, size);
    if (result < 0)
        throw sdbus::createError(-result, "Failed to append a byte array");
}

std::basic_string_view<std::uint8_t> readByteArray(sdbus::Message& message)
{
    const void* data = nullptr;
    std::size_t size = 0;
    const int result = sd_bus_message_read_array(RawMessage::of(message), 'y', &data, &size);
    if (result < 0)
        throw sdbus::createError(-result, "Failed to read a byte array");
    // Without this check a message with nothing left to read would look like an empty array.
    if (result == 0)
        throw sdbus::createError(EBADMSG, "The message holds no byte array");
    return {static_cast<const std::uint8_t*>(data), size};
}

} // namespace orvex::platform
