/*
 * Finds which loaded module and which function an address belongs to. Prepare does the work that
 * allocates and reads files ahead of time, and leaves the executable's path and symbol table in
 * file-level state. Snapshot then fills a fixed array of module ranges, which Find searches.
 * FindSymbol needs no snapshot: it asks the dynamic loader first and falls back on the prepared
 * table.
 */
#include "platform/CrashModules.h"

#include <algorithm>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Borrowed from Prepare's caller, not copied, so the text must outlive every use of the modules'
// paths.
const char* g_preparedExecutablePath = "";

// The executable's function symbols, sorted by address: dladdr only knows the
// exported ones, and the program exports none of its own.
struct sElfSymbols
{
    std::vector<char> strings;
    std::vector<std::pair<uint64_t, uint32_t>> functions; // link-time address, name offset
    uint64_t loadBias = 0;
    uint64_t low = 0; // where the executable is loaded
    uint64_t high = 0;
};
// Null until Prepare has opened the executable. Names given out by FindSymbol may point into this
// table, so it must stay in place.
sElfSymbols* g_symbols = nullptr;

// The span of a module's loaded segments; false for a module without any.
bool LoadedRange(const dl_phdr_info* info, uint64_t& low, uint64_t& high)
{
    // The range starts inverted, so without a loaded segment low < high fails. Gaps between
    // segments count as inside: with a load address of 0x5000, segments at 0 (size 0x800) and
    // 0x1000 (size 0x200) give 0x5000 to 0x6200.
    low = UINT64_MAX;
    high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        low = std::min<uint64_t>(low, info->dlpi_addr + segment.p_vaddr);
        high = std::max<uint64_t>(high, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
    }
    return low < high;
}

bool ReadAt(int fd, uint64_t offset, void* buffer, size_t size)
{
    return ::pread(fd, buffer, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

sElfSymbols* LoadExecutableSymbols(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // From here on a file that cannot be parsed still yields a table, only without functions, and
    // lookups in it fail.
    auto* symbols = new sElfSymbols();
    Elf64_Ehdr header;
    std::vector<Elf64_Shdr> sections;
    bool ok = ReadAt(fd, 0, &header, sizeof header) && header.e_ident[EI_CLASS] == ELFCLASS64 &&
              header.e_shentsize == sizeof(Elf64_Shdr) && header.e_shnum > 0 && header.e_shnum < 10000;
    if (ok) {
        sections.resize(header.e_shnum);
        ok = ReadAt(fd, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr));
    }
    for (size_t i = 0; ok && i < sections.size(); ++i) {
        const Elf64_Shdr& table = sections[i];
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= sections.size() || table.sh_entsize != sizeof(Elf64_Sym))
            continue;
        // A symbol table's link field is the section index of the strings its names point into.
        const Elf64_Shdr& strings = sections[table.sh_link];
        std::vector<Elf64_Sym> entries(table.sh_size / sizeof(Elf64_Sym));
        // The extra zero byte ends the last name even if the file's string table does not.
        symbols->strings.resize(strings.sh_size + 1, 0);
        if (!ReadAt(fd, table.sh_offset, entries.data(), entries.size() * sizeof(Elf64_Sym)) ||
            !ReadAt(fd, strings.sh_offset, symbols->strings.data(), strings.sh_size))
            break;
        for (const Elf64_Sym& entry : entries) {
            if (ELF64_ST_TYPE(entry.st_info) == STT_FUNC && entry.st_value != 0 && entry.st_name < strings.sh_size)
                symbols->functions.emplace_back(entry.st_value, entry.st_name);
        }
        break;
    }
    ::close(fd);
    // FindSymbol's binary search relies on this order.
    std::sort(symbols->functions.begin(), symbols->functions.end());
    // A position-independent executable is loaded at an offset from its link-time addresses.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* symbols = static_cast<sElfSymbols*>(data);
            symbols->loadBias = info->dlpi_addr;
            LoadedRange(info, symbols->low, symbols->high);
            return 1; // the first entry is the executable
        },
        symbols);
    return symbols;
}

struct sSnapshotState
{
    sCrashModule* modules;
    int count;
};

int AddModule(dl_phdr_info* info, size_t, void* data)
{
    auto* state = static_cast<sSnapshotState*>(data);
    // A nonzero return ends the iteration, so modules beyond the array's capacity are left out.
    if (state->count >= cCrashModules::kMaxModules)
        return 1;
    uint64_t low = 0;
    uint64_t high = 0;
    if (!LoadedRange(info, low, high))
        return 0;
    sCrashModule& module = state->modules[state->count++];
    module.base = low;
    module.end = high;
    // The loader gives the executable an empty name, so Prepare must run before Snapshot for it to
    // have a path. Other paths point into the loader's own memory.
    module.path = info->dlpi_name && info->dlpi_name[0] ? info->dlpi_name : g_preparedExecutablePath;
    return 0;
}

} // namespace

void cCrashModules::Prepare(const char* executablePath)
{
    g_preparedExecutablePath = executablePath;
    // A second call replaces the path but keeps a table already loaded.
    if (!g_symbols)
        g_symbols = LoadExecutableSymbols(executablePath);
    // The first stack walk loads the unwinder; do it now rather than in the handler.
    void* frames[4];
    ::backtrace(frames, 4);
}

bool cCrashModules::Snapshot()
{
    sSnapshotState state{m_modules, 0};
    dl_iterate_phdr(&AddModule, &state);
    m_count = state.count;
    return m_count > 0;
}

const sCrashModule* cCrashModules::Find(uint64_t address) const
{
    for (int i = 0; i < m_count; ++i) {
        // The end is exclusive, so an address where one module stops and the next begins belongs
        // to the next.
        if (address >= m_modules[i].base && address < m_modules[i].end)
            return &m_modules[i];
    }
    return nullptr;
}

bool cCrashModules::FindSymbol(uint64_t address, sCrashSymbol& symbol)
{
    Dl_info info;
    // The loader may know the module but no symbol in it, so the name and address are checked too.
    if (::dladdr(reinterpret_cast<void*>(address), &info) && info.dli_sname && info.dli_saddr) {
        symbol.name = info.dli_sname;
        symbol.address = reinterpret_cast<uint64_t>(info.dli_saddr);
        return true;
    }
    if (!g_symbols || address < g_symbols->low || address >= g_symbols->high)
        return false;
    // With a bias of 0x5000 and functions at 0x100 and 0x300, address 0x5250 becomes 0x250; the
    // search stops at 0x300, steps back to 0x100 and reports 0x5100.
    const uint64_t linkAddress = address - g_symbols->loadBias;
    const auto& functions = g_symbols->functions;
    // The largest name offset places the search after entries at exactly this address, so a
    // function's first byte finds that function and not the one before.
    auto it = std::upper_bound(functions.begin(), functions.end(), std::make_pair(linkAddress, UINT32_MAX));
    if (it == functions.begin())
        return false;
    // Function sizes are not kept, so the nearest start at or below the address is the answer,
    // even in a gap after that function.
    --it;
    symbol.name = g_symbols->strings.data() + it->second;
    symbol.address = it->first + g_symbols->loadBias;
    return true;
}
