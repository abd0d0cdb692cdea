#include "Icon.h"

#include "System.h"

void TIcon::LoadFromIco(const unsigned char* /*Data*/, std::size_t /*Size*/)
{
    throw Exception("Icon image is not valid");
}
