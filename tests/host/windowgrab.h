// Pictures of X windows taken from the server by the display tests
// (hostdisplay.h, hostperson.h), cheaply enough to take one after
// each input also in the sanitizer build: the server writes them into a
// shared-memory segment kept for the connection, and their pixels go to
// blocks that are kept for the next pictures, so that a
// picture neither maps fresh memory nor fills it twice.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace windowgrab {

// Pixels 0xRRGGBB, row after row, in a block taken from the blocks the
// pictures before gave back (a picture of a frame is megabytes: a fresh
// block a picture is fresh pages to map, and under AddressSanitizer each
// large block is mapped anew): the smallest one that holds them. A new
// block is left unfilled: the picture writes every pixel.
class Pixels {
 public:
  using value_type = uint32_t;
  using iterator = uint32_t*;
  using const_iterator = const uint32_t*;

  Pixels() = default;
  explicit Pixels(size_t count) : m_size(count) { m_data = Borrow(count, &m_capacity); }
  Pixels(const Pixels& o) : Pixels(o.m_size) {
    if (m_size) std::memcpy(m_data, o.m_data, m_size * sizeof(uint32_t));
  }
  Pixels(Pixels&& o) noexcept
      : m_data(std::exchange(o.m_data, nullptr)),
        m_capacity(std::exchange(o.m_capacity, 0)),
        m_size(std::exchange(o.m_size, 0)) {}
  Pixels& operator=(Pixels o) noexcept {
    std::swap(m_data, o.m_data);
    std::swap(m_capacity, o.m_capacity);
    std::swap(m_size, o.m_size);
    return *this;
  }
  ~Pixels() { GiveBack(m_data, m_capacity); }

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  uint32_t* data() { return m_data; }
  const uint32_t* data() const { return m_data; }
  uint32_t* begin() { return m_data; }
  uint32_t* end() { return m_data + m_size; }
  const uint32_t* begin() const { return m_data; }
  const uint32_t* end() const { return m_data + m_size; }
  uint32_t& operator[](size_t i) { return m_data[i]; }
  uint32_t operator[](size_t i) const { return m_data[i]; }
  bool operator==(const Pixels& o) const {
    return m_size == o.m_size && (!m_size || std::memcmp(m_data, o.m_data, m_size * sizeof(uint32_t)) == 0);
  }

 private:
  // The blocks given back, at most kKept (a test holds a few pictures at
  // once: the one before an input, the last, the one it is compared with,
  // and parts of them); the larger ones are kept.
  struct Kept {
    uint32_t* data;
    size_t capacity;
  };
  static constexpr int kKept = 8;
  inline static Kept s_kept[kKept] = {};

  static uint32_t* Borrow(size_t count, size_t* capacity) {
    *capacity = 0;
    if (!count) return nullptr;
    Kept* fit = nullptr;
    for (Kept& k : s_kept)
      if (k.data && k.capacity >= count && (!fit || k.capacity < fit->capacity)) fit = &k;
    if (!fit) {
      *capacity = count;
      return new uint32_t[count];
    }
    *capacity = fit->capacity;
    return std::exchange(fit->data, nullptr);
  }
  static void GiveBack(uint32_t* data, size_t capacity) {
    if (!data) return;
    Kept* place = nullptr;   // an empty slot, else the smallest block
    for (Kept& k : s_kept)
      if (!place || (place->data && (!k.data || k.capacity < place->capacity))) place = &k;
    if (place->data && place->capacity >= capacity) {
      delete[] data;
      return;
    }
    delete[] place->data;
    *place = Kept{data, capacity};
  }

  uint32_t* m_data = nullptr;
  size_t m_capacity = 0;   // the block's size, at least m_size
  size_t m_size = 0;
};

// The pictures one connection to the server takes of its windows. Where
// the server has the shared-memory extension (Xvfb has it) it writes them
// into one segment, made for the first picture and made anew only for a
// larger one; elsewhere XGetImage brings them through the connection.
class CWindowGrab {
 public:
  explicit CWindowGrab(Display* x) : m_x(x) { m_shared = XShmQueryExtension(x); }
  ~CWindowGrab() { Release(); }
  CWindowGrab(const CWindowGrab&) = delete;
  CWindowGrab& operator=(const CWindowGrab&) = delete;

  // The pixels of the rectangle (left, top, width, height) of a window
  // whose attributes are `wa`; empty when the window is gone.
  Pixels Grab(Window window, const XWindowAttributes& wa, int left, int top, int width, int height) {
    if (m_shared) {
      XImage* image = XShmCreateImage(m_x, wa.visual, wa.depth, ZPixmap, nullptr, &m_segment, width, height);
      if (image && Reserve(static_cast<size_t>(image->bytes_per_line) * height)) {
        image->data = m_segment.shmaddr;
        Pixels pixels;
        const bool taken = XShmGetImage(m_x, window, image, left, top, AllPlanes);
        if (taken) pixels = PixelsOf(image);
        image->data = nullptr;
        XDestroyImage(image);
        if (taken) return pixels;
      } else if (image) {
        XDestroyImage(image);
      }
      if (!m_bytes) m_shared = false;   // the server took no segment: through the connection from now on
    }
    XImage* image = XGetImage(m_x, window, left, top, width, height, AllPlanes, ZPixmap);
    if (!image) return Pixels();
    Pixels pixels = PixelsOf(image);
    XDestroyImage(image);
    return pixels;
  }

  // An image's pixels, 0xRRGGBB row after row. At the server's usual
  // 24-bit depth the rows hold 32-bit pixels whose pad byte keeps what
  // the drawing left there: copied whole rows at a time and cleared in one
  // pass two pixels a step (the test programs are compiled unoptimised).
  static Pixels PixelsOf(XImage* image) {
    const size_t width = static_cast<size_t>(image->width), count = width * image->height;
    Pixels pixels(count);
    if (image->bits_per_pixel == 32) {
      if (static_cast<size_t>(image->bytes_per_line) == width * sizeof(uint32_t)) {
        std::memcpy(pixels.data(), image->data, count * sizeof(uint32_t));
      } else {
        for (int y = 0; y < image->height; ++y)
          std::memcpy(pixels.data() + y * width, image->data + static_cast<size_t>(y) * image->bytes_per_line,
                      width * sizeof(uint32_t));
      }
      typedef uint64_t __attribute__((may_alias)) Pair;
      Pair* pair = reinterpret_cast<Pair*>(pixels.data());
      for (size_t i = 0, pairs = count / 2; i < pairs; ++i) pair[i] &= 0x00FFFFFF00FFFFFFull;
      if (count % 2) pixels[count - 1] &= 0xFFFFFF;
    } else {
      for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) pixels[y * width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    }
    return pixels;
  }

 private:
  static int NoteError(Display*, XErrorEvent*) {
    s_failed = true;
    return 0;
  }
  // A segment of at least `bytes` attached by the server; false when none
  // could be made.
  bool Reserve(size_t bytes) {
    if (bytes <= m_bytes) return true;
    Release();
    m_segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_segment.shmid < 0) return false;
    m_segment.shmaddr = static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
    m_segment.readOnly = False;
    bool attached = false;
    if (m_segment.shmaddr != reinterpret_cast<char*>(-1)) {
      // A server that cannot reach the segment answers with an error, noted
      // here whatever handler the test has set.
      s_failed = false;
      XErrorHandler was = XSetErrorHandler(NoteError);
      attached = XShmAttach(m_x, &m_segment) && (XSync(m_x, False), !s_failed);
      XSetErrorHandler(was);
      if (!attached) shmdt(m_segment.shmaddr);
    }
    shmctl(m_segment.shmid, IPC_RMID, nullptr);   // gone once both sides let go
    if (!attached) return false;
    m_bytes = bytes;
    return true;
  }
  void Release() {
    if (!m_bytes) return;
    XShmDetach(m_x, &m_segment);
    XSync(m_x, False);
    shmdt(m_segment.shmaddr);
    m_bytes = 0;
  }

  inline static bool s_failed = false;
  Display* m_x;
  bool m_shared = false;
  XShmSegmentInfo m_segment{};
  size_t m_bytes = 0;   // the size of the attached segment, 0 while there is none
};

}  // namespace windowgrab
