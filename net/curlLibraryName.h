#ifndef HX_CURL_LIBRARY_NAME_H
#define HX_CURL_LIBRARY_NAME_H

namespace irr
{
namespace net
{

//! The shared library the network support loads at the first request, with the interface the
//! headers describe. It is not linked, so whatever carries the player's libraries must know it.
extern const char CURL_LIBRARY_NAME[];

} // end namespace net
} // end namespace irr

#endif
