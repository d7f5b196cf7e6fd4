#include "io/FileStream.h"

cFileStream::cFileStream(const std::string& path, int mode, int access, int share)
    : m_file(cWin32File::Open(path, mode, access, share))
{
    if (!m_file->IsOpen())
        m_file.Release();
}

bool cFileStream::IsEnd()
{
    return !m_file || m_file->IsEndOfFile();
}

uint32_t cFileStream::Size()
{
    return m_file ? m_file->Size() : 0;
}

bool cFileStream::SetSize(uint32_t size)
{
    return m_file && m_file->SetSize(size);
}

uint32_t cFileStream::Read(void* destination, uint32_t count)
{
    return m_file ? m_file->Read(destination, count) : 0;
}

uint32_t cFileStream::Write(const void* source, uint32_t count)
{
    return m_file ? m_file->Write(source, count) : 0;
}

uint32_t cFileStream::Seek(int32_t offset, int origin)
{
    return m_file ? m_file->Seek(offset, origin) : 0;
}
