// The driver links libgcc and libstdc++ statically, with libgcc's DWARF unwinder. Its start-up
// code (GCC's crtbegin) registers the driver's unwind tables at load, and it gives them to
// the shared MinGW runtime, libgcc_s_dw2-1.dll, whenever the host process has already loaded
// that DLL (every MinGW-built host with a shared runtime has). The unwinder linked into the
// driver then knows none of the driver's frames: the first exception thrown inside the
// driver, even one caught two frames further up, finds no handler and ends the host in
// std::terminate. So at load the driver asks its own unwinder for one of its own frames and,
// when it does not know it, registers the driver's tables with it too. The shared runtime
// keeps its registration, which crtbegin takes back itself at unload.
#include "driver/own_unwinder.h"

#include "driver/eh_frame_mark.h"

#include <cstdint>

extern "C" {
// libgcc's registry of unwind tables: the copy linked into the driver.
struct DwarfEhBases {
    void* tbase;
    void* dbase;
    void* func;
};
const void* _Unwind_Find_FDE(void* pc, DwarfEhBases* bases);
void __register_frame_info(const void* begin, void* object);
void* __deregister_frame_info(const void* begin);
}

namespace {

// libgcc's bookkeeping for one registered table (its struct object, six pointers in this
// runtime), with room to spare.
alignas(void*) unsigned char registration[16 * sizeof(void*)];
const void* registeredTables = nullptr;

// The start of the image section that holds the address: the whole .eh_frame section, from
// the C runtime's first table to crtend's terminator, the list crtbegin registers.
const void* SectionStartHolding(HMODULE module, const void* address)
{
    auto base = reinterpret_cast<const unsigned char*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    std::uintptr_t rva = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(base);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (rva >= section->VirtualAddress && rva < section->VirtualAddress + section->Misc.VirtualSize)
            return base + section->VirtualAddress;
    }
    return nullptr;
}

bool OwnUnwinderKnowsTheDriver()
{
    DwarfEhBases bases{};
    // An address inside this very function, as a return address into it would be.
    void* pc = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(&OwnUnwinderKnowsTheDriver) + 1);
    return _Unwind_Find_FDE(pc, &bases) != nullptr;
}

} // namespace

void KeepFramesWithTheDriversUnwinder(HMODULE driver)
{
    if (registeredTables || OwnUnwinderKnowsTheDriver())
        return;
    const void* tables = SectionStartHolding(driver, corvaneEhFrameMark);
    if (!tables)
        return;
    __register_frame_info(tables, registration);
    registeredTables = tables;
    // The tables run from the section's start to crtend's terminator; should a gap end them
    // before the driver's own, the registration would be of no use.
    if (!OwnUnwinderKnowsTheDriver())
        ReleaseFramesFromTheDriversUnwinder();
}

void ReleaseFramesFromTheDriversUnwinder()
{
    if (!registeredTables)
        return;
    __deregister_frame_info(registeredTables);
    registeredTables = nullptr;
}
