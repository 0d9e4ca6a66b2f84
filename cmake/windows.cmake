# The Windows program and its class library (the Win32 half of framework/).
