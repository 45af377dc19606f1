/* legacy_void_main.h: the real main of a program whose own main returns
 * void. The legacy build compiles such a source with its main renamed
 * plotshow_legacy_void_main and includes this file after it. The main here
 * calls the program's with the arguments it takes and ends with status 0,
 * also when the program leaves by a bare "return;". Not for direct use. */
#undef main

#ifdef __cplusplus
namespace plotshow_legacy {
inline int call_main(void (*f)(), int, char **, char **) { return f(), 0; }
inline int call_main(void (*f)(int, char **), int c, char **v, char **) { return f(c, v), 0; }
inline int call_main(void (*f)(int, const char **), int c, char **v, char **)
{
    return f(c, const_cast<const char **>(v)), 0;
}
inline int call_main(void (*f)(int, char **, char **), int c, char **v, char **e) { return f(c, v, e), 0; }
inline int call_main(int (*f)(), int, char **, char **) { return f(); }
inline int call_main(int (*f)(int, char **), int c, char **v, char **) { return f(c, v); }
inline int call_main(int (*f)(int, char **, char **), int c, char **v, char **e) { return f(c, v, e); }
} // namespace plotshow_legacy

int main(int argc, char **argv, char **envp)
{
    return plotshow_legacy::call_main(plotshow_legacy_void_main, argc, argv, envp);
}
#else
/* The function's type tells how to call it. The first type it is
 * compatible with wins, so "void main()" of no parameters is called with
 * none; each branch calls through its own type, and only the chosen one is
 * compiled into the program. */
#define PLOTSHOW_MAIN_IS(type) __builtin_types_compatible_p(__typeof__(&plotshow_legacy_void_main), type)
#define PLOTSHOW_MAIN_AS(type) ((type)plotshow_legacy_void_main)
int main(int argc, char **argv, char **envp)
{
    __builtin_choose_expr(PLOTSHOW_MAIN_IS(void (*)(void)), PLOTSHOW_MAIN_AS(void (*)(void))(),
    __builtin_choose_expr(PLOTSHOW_MAIN_IS(void (*)(int, char **)), PLOTSHOW_MAIN_AS(void (*)(int, char **))(argc, argv),
                          PLOTSHOW_MAIN_AS(void (*)(int, char **, char **))(argc, argv, envp)));
    return 0;
}
#undef PLOTSHOW_MAIN_IS
#undef PLOTSHOW_MAIN_AS
#endif
