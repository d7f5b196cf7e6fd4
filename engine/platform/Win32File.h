// One open file of the platform, with the opening rules and end-of-file flag
// that the file stream relies on. Paths may use "\" as separator.
#pragma once

#include <cstdint>
#include <string>

// Creation modes.
enum eFileCreation : int
{
    FILE_CREATE_ALWAYS = 0, // create, truncating an existing file
    FILE_CREATE_NEW = 1,    // create, failing when it exists
    FILE_OPEN_ALWAYS = 2,   // open, creating it when missing (never truncates)
    FILE_OPEN_EXISTING = 3, // any other value acts like this
};

// Access and share bits.
enum eFileAccess : int
{
    FILE_ACCESS_EXECUTE = 1,
    FILE_ACCESS_READ = 2,
    FILE_ACCESS_WRITE = 4,
};
enum eFileShare : int
{
    FILE_SHARE_DELETE_BIT = 1,
    FILE_SHARE_READ_BIT = 2,
    FILE_SHARE_WRITE_BIT = 4,
};

class cWin32File
{
public:
    // Opens at once; a failure logs one error line and leaves the file closed.
    static cWin32File* Open(const std::string& path, int mode, int access, int share);
    virtual ~cWin32File();

    cWin32File(const cWin32File&) = delete;
    cWin32File& operator=(const cWin32File&) = delete;

    bool IsOpen() const { return m_handle >= 0; }
    uint32_t Read(void* destination, uint32_t count);
    // What one read of the system gives: from a plain file, the count or up to its end;
    // it may be less than Read would gather from a pipe. 0 at the end.
    uint32_t ReadSome(void* destination, uint32_t count);
    uint32_t Write(const void* source, uint32_t count);
    // Origin 0 from the start, 1 from the current position, anything else from the end.
    // Returns the new position, or 0xFFFFFFFF when the move failed.
    uint32_t Seek(int32_t offset, int origin);
    // Moves the file pointer to the size and ends the file there.
    bool SetSize(uint32_t size);
    uint32_t Size() const;

private:
    cWin32File() = default;

    int m_handle = -1;
    bool m_endOfFile = false;
};
