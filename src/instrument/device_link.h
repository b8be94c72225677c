// The link object of an open connection: it names the port every library call uses.
#pragma once

class DeviceLink {
public:
    explicit DeviceLink(char* portName) : szPortName(portName) {}
    const char* PortName() const { return szPortName; }

private:
    char* szPortName;   // the module-wide port text of the current link
};
